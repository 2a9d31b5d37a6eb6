#pragma once
// The save store over the preference store: each record kind is one compact JSON
// object under its own key, members in a fixed order. Stateless: make one wherever
// a save or a load is needed. Every Save writes the store to disk before returning.
//
// A stored text that is not a valid record of its kind is reported as a warning
// naming the key, and Load hands back the fallback: the object keeps its values
// and the stored text stays as it was until the next save replaces it.
#include <game/levels/ISaveLoadVisitor.h>

namespace game {

class JsonSaveLoad final : public ISaveLoadVisitor {
 public:
  static constexpr const char* SavedLevelKey = "SavedLevelKey";
  static constexpr const char* SavedMoneyKey = "SavedMoneyKey";
  static constexpr const char* SavedSettingsKey = "SavedSettingsKey";
  static constexpr const char* SavedGlormCollectionKey = "SavedGlormCollectionKey";
  static constexpr const char* SavedHatsCollectionKey = "SavedHatsCollectionKey";
  static constexpr const char* SavedUpgradesKey = "SavedUpgradesKey";
  static constexpr const char* SavedDataTimeKey = "SavedDataTimeKey";

  LevelRecord Load(const LevelRecord& level) override;
  void Save(const LevelRecord& level) override;
  MoneyRecord Load(const MoneyRecord& money) override;
  void Save(const MoneyRecord& money) override;
  SettingsRecord Load(const SettingsRecord& settings) override;
  void Save(const SettingsRecord& settings) override;
  GlormCollectionRecord Load(const GlormCollectionRecord& glormCollection) override;
  void Save(const GlormCollectionRecord& glormCollection) override;
  HatsCollectionRecord Load(const HatsCollectionRecord& hatsCollection) override;
  void Save(const HatsCollectionRecord& hatsCollection) override;
  UpgradesRecord Load(const UpgradesRecord& upgrades) override;
  void Save(const UpgradesRecord& upgrades) override;
  DateTimeRecord Load(const DateTimeRecord& serializableDateTime) override;
  void Save(const DateTimeRecord& serializableDateTime) override;
};

}  // namespace game
