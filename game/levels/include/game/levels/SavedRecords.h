#pragma once
// The shapes of the player's stored records, one per preference key. Each owner
// (Level, Money, GameSettings, the collections, Upgrades, SerializableDateTime)
// copies its lasting fields into one of these to save and out of one to load, so
// the store never needs to know the owners. Member defaults are the values of a
// freshly built owner; a stored record that lacks a member reads as that default.
#include <string>
#include <vector>

namespace game {

struct LevelRecord {
  int number = 1;  ///< "_number": 1-based level number
  int index = 0;   ///< "_index": catalogue entry
  friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
};

struct MoneyRecord {
  int value = 0;  ///< "_value": soft-currency balance
  friend bool operator==(const MoneyRecord&, const MoneyRecord&) = default;
};

struct SettingsRecord {
  bool isAudioEnable = true;      ///< "_isAudioEnable"
  bool isVibrationEnable = true;  ///< "_isVibrationEnable"
  friend bool operator==(const SettingsRecord&, const SettingsRecord&) = default;
};

/// No selection is written as "".
struct GlormCollectionRecord {
  std::vector<std::string> unlockedId;  ///< "_unlockedId", in the order of unlocking
  std::string selectedGroundId;         ///< "_selectedGroundId"
  std::string selectedAirId;            ///< "_selectedAirId"
  friend bool operator==(const GlormCollectionRecord&, const GlormCollectionRecord&) = default;
};

struct HatsCollectionRecord {
  std::vector<std::string> unlockedId;  ///< "_unlockedId"
  std::string selectedId;               ///< "_selectedId"
  friend bool operator==(const HatsCollectionRecord&, const HatsCollectionRecord&) = default;
};

struct UpgradesRecord {
  int forceMultiplierUpgrades = 1;  ///< "_forceMultiplierUpgrades"
  int coinMultiplierUpgrades = 1;   ///< "_coinMultiplierUpgrades"
  friend bool operator==(const UpgradesRecord&, const UpgradesRecord&) = default;
};

/// A calendar date and time in whole seconds; 0001-01-01 00:00:00 until set.
struct DateTimeRecord {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  friend bool operator==(const DateTimeRecord&, const DateTimeRecord&) = default;
};

}  // namespace game
