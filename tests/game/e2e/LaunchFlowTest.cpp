// A launch from the start scene to the level and on to the next one, and a second
// launch on the same store.
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/SceneLoader.h>
#include <game/levels/StartScene.h>
#include <gtest/gtest.h>

#include "E2eKit.h"

namespace {

using engine::PlayerPrefs;
using engine::SceneManager;

TEST(LaunchFlow, FirstLaunchWipesTheStoreAndLoadsTheSavedLevelsScene) {
  testkit::WorldFixture fx(true);
  PlayerPrefs::SetString("Leftover", "from an earlier install");
  PlayerPrefs::SetString(game::JsonSaveLoad::SavedLevelKey, R"({"_number":2,"_index":1})");
  PlayerPrefs::Save();

  game::Autoplay run(fx.world(), e2e::Options());
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(SceneManager::activeSceneName(), "Start");
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().inLevel(); }, 2));

  EXPECT_FALSE(PlayerPrefs::HasKey("Leftover"));
  EXPECT_EQ(PlayerPrefs::GetInt(game::StartScene::IsFirstStart), 1);
  // Kept, the stored level 2 would have loaded the bonus scene; wiped, level 1 plays.
  EXPECT_EQ(SceneManager::activeSceneName(), "Level1");
  EXPECT_EQ(run.level().Report().levelNumber, 1);
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST(LaunchFlow, NextLevelIsSavedAndASecondLaunchKeepsTheStore) {
  testkit::WorldFixture fx(true);
  {
    game::Autoplay run(fx.world(), e2e::Options());
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().inLevel(); }, 2));
    PlayerPrefs::SetString("KeptAcrossLaunches", "yes");

    // What the win menu's button does; a second request in the same scene is ignored.
    game::SceneLoader* loader = run.level().sceneLoader();
    ASSERT_NE(loader, nullptr);
    loader->LoadNextLevel();
    loader->LoadNextLevel();
    EXPECT_EQ((e2e::StoredLevel()), (game::LevelRecord{2, 1}));
    ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().levelsEntered() == 2; }, 3));
    EXPECT_EQ(SceneManager::activeSceneName(), "BonusLevel1");
    EXPECT_EQ(run.level().Report().levelNumber, 2);
  }

  fx.Restart();
  game::Autoplay again(fx.world(), e2e::Options());
  ASSERT_TRUE(again.Start());
  ASSERT_TRUE(e2e::StepUntil(again, [&] { return again.level().inLevel(); }, 2));
  EXPECT_EQ(PlayerPrefs::GetString("KeptAcrossLaunches"), "yes");
  EXPECT_EQ(SceneManager::activeSceneName(), "BonusLevel1");
  EXPECT_EQ(again.level().Report().levelNumber, 2);
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
