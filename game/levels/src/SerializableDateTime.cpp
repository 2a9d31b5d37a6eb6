/*
 * Converts between an engine calendar time and a group of fields that a visitor loads and saves as
 * one value.
 */
#include <game/levels/ISaveLoadVisitor.h>
#include <game/levels/SerializableDateTime.h>

namespace game {

SerializableDateTime::SerializableDateTime(const engine::CalendarTime& t)
    : _fields{t.year, t.month, t.day, t.hour, t.minute, t.second} {}

engine::CalendarTime SerializableDateTime::ToDateTime() const {
  // The last member is not kept in _fields, so it comes back as 0 after a round trip.
  return {_fields.year, _fields.month, _fields.day, _fields.hour, _fields.minute, _fields.second, 0};
}

void SerializableDateTime::Load(ISaveLoadVisitor& visitor) { _fields = visitor.Load(_fields); }

void SerializableDateTime::Save(ISaveLoadVisitor& visitor) { visitor.Save(_fields); }

}  // namespace game
