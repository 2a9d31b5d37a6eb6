#pragma once
// A small shop scene written into a test's content folder: products of both kinds, the
// grid, the header's labels and buttons and the banner, wired as the shipped scene is.
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/shop/Shop.h>

#include <string>
#include <vector>

#include "testkit/WorldFixture.h"

namespace shoptest {

struct Item {
  std::string id;
  bool unlocked = false;
  bool exclusive = false;
  int levelType = 0;  ///< monsters only
};

struct ShopContent {
  std::vector<Item> hats;
  std::vector<Item> ground = {{"G1", true}, {"G2"}};
  std::vector<Item> air = {{"A1", true}, {"A2"}};
  int levelType = 0;  ///< of the level the player is on
};

/// `n` hats H1..Hn, none flagged in the asset.
std::vector<Item> Hats(int n);

/// Writes the products, the level catalogue and the scene "Shop".
void WriteShop(testkit::WorldFixture& fx, const ShopContent& content);
/// Loads "Shop"; false with the error on failure.
bool LoadShop(testkit::WorldFixture& fx, std::string* error);

inline std::string StoredHats() {
  return engine::PlayerPrefs::GetString(game::JsonSaveLoad::SavedHatsCollectionKey, "(none)");
}
inline std::string StoredMonsters() {
  return engine::PlayerPrefs::GetString(game::JsonSaveLoad::SavedGlormCollectionKey, "(none)");
}
inline std::string StoredMoney() { return engine::PlayerPrefs::GetString(game::JsonSaveLoad::SavedMoneyKey, "(none)"); }
inline int StoredHatCounter() { return engine::PlayerPrefs::GetInt(game::Shop::CountRandomHatsKey, -1); }
inline int StoredMonsterCounter() { return engine::PlayerPrefs::GetInt(game::Shop::CountRandomMonstersKey, -1); }
inline void StoreMoney(int value) {
  engine::PlayerPrefs::SetString(game::JsonSaveLoad::SavedMoneyKey, "{\"_value\":" + std::to_string(value) + "}");
}

}  // namespace shoptest
