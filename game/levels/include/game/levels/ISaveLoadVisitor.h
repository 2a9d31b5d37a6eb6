#pragma once
// The save store as seen by the objects it keeps: one Load and one Save per record
// kind. Load is handed the object's current values as fallback and returns the
// stored record, or the fallback itself when nothing readable is stored.
#include <game/levels/SavedRecords.h>

namespace game {

class ISaveLoadVisitor {
 public:
  virtual ~ISaveLoadVisitor() = default;

  virtual LevelRecord Load(const LevelRecord& level) = 0;
  virtual void Save(const LevelRecord& level) = 0;

  virtual MoneyRecord Load(const MoneyRecord& money) = 0;
  virtual void Save(const MoneyRecord& money) = 0;

  virtual SettingsRecord Load(const SettingsRecord& settings) = 0;
  virtual void Save(const SettingsRecord& settings) = 0;

  virtual GlormCollectionRecord Load(const GlormCollectionRecord& glormCollection) = 0;
  virtual void Save(const GlormCollectionRecord& glormCollection) = 0;

  virtual HatsCollectionRecord Load(const HatsCollectionRecord& hatsCollection) = 0;
  virtual void Save(const HatsCollectionRecord& hatsCollection) = 0;

  virtual UpgradesRecord Load(const UpgradesRecord& upgrades) = 0;
  virtual void Save(const UpgradesRecord& upgrades) = 0;

  virtual DateTimeRecord Load(const DateTimeRecord& serializableDateTime) = 0;
  virtual void Save(const DateTimeRecord& serializableDateTime) = 0;
};

}  // namespace game
