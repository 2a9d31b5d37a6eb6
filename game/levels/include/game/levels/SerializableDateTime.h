#pragma once
// A date and time kept in the save store in whole seconds (the interstitial timer's
// last reset). Milliseconds are dropped on the way in.
#include <engine/platform/Clock.h>
#include <game/levels/ISavedObject.h>
#include <game/levels/SavedRecords.h>

namespace game {

class SerializableDateTime final : public ISavedObject {
 public:
  SerializableDateTime() = default;
  explicit SerializableDateTime(const engine::CalendarTime& dateTime);

  /// The stored fields as a date and time; milliseconds are 0.
  engine::CalendarTime ToDateTime() const;
  const DateTimeRecord& fields() const { return _fields; }

  void Load(ISaveLoadVisitor& visitor) override;
  void Save(ISaveLoadVisitor& visitor) override;

 private:
  DateTimeRecord _fields;
};

}  // namespace game
