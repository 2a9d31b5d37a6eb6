// The shipped scenes carry the real wallet: the hub hears its spends, the level's coins
// are handed to the monster's set-up, and the balance shows on the level's HUD.
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/ui/Text.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyInitializer.h>
#include <game/economy/MoneyOnLevel.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/LevelEvents.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

namespace {

// Checks the wallet at two levels: first in the raw scene files, where the references to it must
// not be null, then in the loaded scenes, where a stored balance must reach the HUD and a spend
// must reach both the hub and the HUD. A file that cannot be opened reads as an empty string,
// which the caller rejects before searching it.
std::string SceneText(const std::string& name) {
  std::ifstream in(std::filesystem::path(GLORM_CONTENT_DIR) / "scenes" / (name + ".json"), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(MoneyHookup, EveryLevelScenesHubSpeaksForItsRealWalletAndTheHudShowsTheBalance) {
  for (const char* scene : {"Level1", "BonusLevel1"}) {
    const std::string text = SceneText(scene);
    ASSERT_FALSE(text.empty()) << scene;
    EXPECT_EQ(text.find(R"("_moneyInitializer": null)"), std::string::npos) << scene;
    EXPECT_EQ(text.find(R"("_moneyOnLevel": null)"), std::string::npos) << scene;

    // A new fixture for each scene keeps the first scene's world and error count out of the second
    // one's checks.
    testkit::WorldFixture fx(true);
    // Stored before the scene loads, so that the wallet starts from 250 and not from an empty
    // store.
    engine::PlayerPrefs::SetString(game::JsonSaveLoad::SavedMoneyKey, R"({"_value":250})");
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow(scene, &error)) << scene << ": " << error;
    fx.Tick();
    EXPECT_EQ(fx.errorCount(), 0) << scene;
    EXPECT_EQ(testkit::Get<engine::Text>(fx, "Hud/Balance/Value")->text(), "250") << scene;
    ASSERT_NE(engine::FindObjectOfType<game::MoneyOnLevel>(), nullptr) << scene;

    auto* hub = engine::FindObjectOfType<game::LevelEvents>();
    std::vector<int> spent;
    // Subscribed before the spend, so the list must hold exactly one entry of 90; a spend reported
    // twice would fail.
    hub->SoftSpent.Subscribe([&](int amount) { spent.push_back(amount); });
    std::shared_ptr<game::Money> wallet = engine::FindObjectOfType<game::MoneyInitializer>()->Initialize();
    wallet->Spend(90);
    EXPECT_EQ(spent, std::vector<int>{90}) << scene;
    // 250 - 90 = 160, read without another tick, so the HUD has to follow the spend at once.
    EXPECT_EQ(testkit::Get<engine::Text>(fx, "Hud/Balance/Value")->text(), "160") << scene;
  }
}

// Checks only that the component is present; no balance is read here.
TEST(MoneyHookup, TheStartSceneHasTheWalletOfItsOwn) {
  testkit::WorldFixture fx(true);
  ASSERT_TRUE(fx.world().LoadSceneNow("Start"));
  EXPECT_NE(engine::FindObjectOfType<game::MoneyInitializer>(), nullptr);
}

}  // namespace
