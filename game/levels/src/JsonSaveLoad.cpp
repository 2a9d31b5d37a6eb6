/*
 * Stores each record as a compact JSON object under its own preference key and reads it back.
 * Store and Fetch do the work for every record type: both walk that type's Members list, one
 * writing the values and the other checking them through the Read overload for the member's type.
 * Reading is all or nothing: a damaged record yields the caller's current values, never a mix of
 * both.
 */
#include <engine/platform/Json.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/JsonSaveLoad.h>

#include <limits>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Member lists in stored order. One list serves writing and reading, so the two
// cannot drift apart.
template <class F>
void Members(LevelRecord& r, F&& f) {
  // These names are the stored format. Renaming one makes existing records read as if the member
  // were missing, so its default silently replaces the player's value.
  f("_number", r.number);
  f("_index", r.index);
}
template <class F>
void Members(MoneyRecord& r, F&& f) {
  f("_value", r.value);
}
template <class F>
void Members(SettingsRecord& r, F&& f) {
  f("_isAudioEnable", r.isAudioEnable);
  f("_isVibrationEnable", r.isVibrationEnable);
}
template <class F>
void Members(GlormCollectionRecord& r, F&& f) {
  f("_unlockedId", r.unlockedId);
  f("_selectedGroundId", r.selectedGroundId);
  f("_selectedAirId", r.selectedAirId);
}
template <class F>
void Members(HatsCollectionRecord& r, F&& f) {
  f("_unlockedId", r.unlockedId);
  f("_selectedId", r.selectedId);
}
template <class F>
void Members(UpgradesRecord& r, F&& f) {
  f("_forceMultiplierUpgrades", r.forceMultiplierUpgrades);
  f("_coinMultiplierUpgrades", r.coinMultiplierUpgrades);
}
template <class F>
void Members(DateTimeRecord& r, F&& f) {
  f("_year", r.year);
  f("_month", r.month);
  f("_day", r.day);
  f("_hour", r.hour);
  f("_minute", r.minute);
  f("_second", r.second);
}

bool Read(const Json& j, int& out) {
  // Numbers written with a fraction or exponent, such as 3.0, are refused rather than rounded.
  if (!j.is_number_integer()) return false;
  // The parser keeps non-negative integers as unsigned, so they are compared as unsigned; a huge
  // value cast to signed first could turn negative and pass the upper check. 2147483648 is
  // refused, 2147483647 accepted.
  if (j.is_number_unsigned()) {
    auto u = j.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  // Negative numbers arrive here.
  auto v = j.get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}
bool Read(const Json& j, bool& out) {
  // Strict: 0 and 1 do not count as false and true.
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}
bool Read(const Json& j, std::string& out) {
  // An absent selection may have been written as null by an older build.
  if (j.is_null()) {
    out.clear();
    return true;
  }
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}
bool Read(const Json& j, std::vector<std::string>& out) {
  if (!j.is_array()) return false;
  // Collected aside so that out stays untouched when a later element turns out not to be a string.
  std::vector<std::string> items;
  items.reserve(j.size());
  for (const Json& e : j) {
    if (!e.is_string()) return false;
    items.push_back(e.get<std::string>());
  }
  out = std::move(items);
  return true;
}

template <class R>
void Store(const char* key, const R& record) {
  // Members takes a non-const record because it also serves reading, so writing works on a copy.
  R copy = record;
  Json j = Json::object();
  // The ordered JSON type keeps members in the order they are added, which is the order of the
  // list.
  Members(copy, [&](const char* name, auto& value) { j[name] = value; });
  engine::PlayerPrefs::SetString(key, engine::DumpCompact(j));
  engine::PlayerPrefs::Save();
}

template <class R>
R Fetch(const char* key, const R& fallback) {
  // A missing key is normal, as before the first save, so it gives the fallback without a warning.
  if (!engine::PlayerPrefs::HasKey(key)) return fallback;
  const std::string text = engine::PlayerPrefs::GetString(key);
  std::string error;
  std::optional<Json> parsed = engine::ParseJson(text, &error);
  // Text such as [] or 5 is valid JSON but has no named members, so it is treated as damaged too.
  if (parsed && !parsed->is_object()) error = "not a JSON object";
  // Starts from the type's defaults, not from the fallback. With {"_number":3} stored and a
  // fallback index of 5, the result is number 3 and index 0.
  R out{};
  if (parsed && parsed->is_object()) {
    Members(out, [&](const char* name, auto& value) {
      // The first bad member ends the reading, so the warning names that one; the values already
      // read are discarded with out.
      if (!error.empty()) return;
      auto it = parsed->find(name);
      if (it != parsed->end() && !Read(*it, value)) error = std::string("member '") + name + "' has the wrong type";
    });
  }
  if (!error.empty()) {
    // A warning, not an error: errors reaching the platform log end the game, and a
    // damaged record must not keep the player from starting it.
    engine::Log::Warning(std::string("Saved record '") + key + "' is unreadable (" + error +
                         "); keeping the current values");
    // The whole fallback is returned: a good "_number" beside a text "_index" is not used either.
    return fallback;
  }
  return out;
}

}  // namespace

// The record's type picks the overload and with it the key. A new record type needs a Members list
// and a Load and Save pair with a key of its own, since two types sharing a key would overwrite
// each other.
LevelRecord JsonSaveLoad::Load(const LevelRecord& level) { return Fetch(SavedLevelKey, level); }
void JsonSaveLoad::Save(const LevelRecord& level) { Store(SavedLevelKey, level); }
MoneyRecord JsonSaveLoad::Load(const MoneyRecord& money) { return Fetch(SavedMoneyKey, money); }
void JsonSaveLoad::Save(const MoneyRecord& money) { Store(SavedMoneyKey, money); }
SettingsRecord JsonSaveLoad::Load(const SettingsRecord& settings) { return Fetch(SavedSettingsKey, settings); }
void JsonSaveLoad::Save(const SettingsRecord& settings) { Store(SavedSettingsKey, settings); }
GlormCollectionRecord JsonSaveLoad::Load(const GlormCollectionRecord& glormCollection) {
  return Fetch(SavedGlormCollectionKey, glormCollection);
}
void JsonSaveLoad::Save(const GlormCollectionRecord& glormCollection) {
  Store(SavedGlormCollectionKey, glormCollection);
}
HatsCollectionRecord JsonSaveLoad::Load(const HatsCollectionRecord& hatsCollection) {
  return Fetch(SavedHatsCollectionKey, hatsCollection);
}
void JsonSaveLoad::Save(const HatsCollectionRecord& hatsCollection) { Store(SavedHatsCollectionKey, hatsCollection); }
UpgradesRecord JsonSaveLoad::Load(const UpgradesRecord& upgrades) { return Fetch(SavedUpgradesKey, upgrades); }
void JsonSaveLoad::Save(const UpgradesRecord& upgrades) { Store(SavedUpgradesKey, upgrades); }
DateTimeRecord JsonSaveLoad::Load(const DateTimeRecord& serializableDateTime) {
  return Fetch(SavedDataTimeKey, serializableDateTime);
}
void JsonSaveLoad::Save(const DateTimeRecord& serializableDateTime) { Store(SavedDataTimeKey, serializableDateTime); }

}  // namespace game
