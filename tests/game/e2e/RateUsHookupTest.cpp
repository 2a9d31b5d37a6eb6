// The shipped level scenes ask for a store review at the right level and carry the game's
// own review panel; debug builds add the testers' tools to them.
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/debug/DebugOverlay.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/services/ScriptedStoreReview.h>
#include <engine/services/Services.h>
#include <engine/ui/Button.h>
#include <game/debugtools/DebugBuildOnly.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyInitializer.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/SavedRecords.h>
#include <game/rateus/RateUsInitializer.h>
#include <game/rateus/RateUsMenu.h>
#include <gtest/gtest.h>

#include "testkit/OffscreenDevice.h"
#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

namespace {

// Each test loads the scene named by its parameter into a fresh world and drives it against a
// scripted store review service, so the tests can count the requests and decide the answers. Load
// first saves a level number, because the scene reads its level from the store, then counts how
// often the hub's ShowRateUs event is raised. The service is installed before any scene is loaded
// and reset in the destructor body, while the world still exists.
class ShippedRateUs : public ::testing::TestWithParam<const char*> {
 protected:
  ShippedRateUs() : store(engine::Services::Install(std::make_unique<engine::ScriptedStoreReview>())) {}
  ~ShippedRateUs() override { engine::Services::Reset(); }

  // Saves the level before loading the scene, then zeroes the count and connects to the new
  // scene's hub ahead of its first tick. After Load, shows covers the latest load only, while the
  // store's own counts run on across loads.
  void Load(int level) {
    game::JsonSaveLoad().Save(game::LevelRecord{level, 0});
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow(GetParam(), &error)) << error;
    shows = 0;
    _show = engine::FindObjectOfType<game::LevelEvents>()->ShowRateUs.Connect([this] { ++shows; });
    fx.Tick();
  }

  testkit::WorldFixture fx{true};
  engine::ScriptedStoreReview& store;
  int shows = 0;

 private:
  engine::Connection _show;
};

TEST_P(ShippedRateUs, LevelFourAsksTheStoreAndTheHubAnnouncesIt) {
  Load(3);
  EXPECT_EQ(store.Count("RequestReviewFlow"), 0u);
  Load(4);
  // The store's count is cumulative, so 1 here means that level 3 added nothing and level 4 asked
  // once.
  EXPECT_EQ(store.Count("RequestReviewFlow"), 1u);
  EXPECT_EQ(shows, 1);
  store.AnswerRequest(true);
  fx.Tick();
  // The fallback of -1 tells a key that was never written from a stored level.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(game::RateUsInitializer::LastOpenLevelKey, -1), 4);
  EXPECT_TRUE(store.FinishLaunch());
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST_P(ShippedRateUs, TheDebugToolsOpenThePanelWhoseNopeClosesItAndGrantCoins) {
  Load(2);
  ASSERT_NE(testkit::Find(fx, "RateUsViews/DebugTools/Tools"), nullptr);
  EXPECT_FALSE(testkit::Find(fx, "RateUsViews/DebugTools/Tools")->activeSelf()) << "no overlay, no tools";
  EXPECT_FALSE(testkit::Find(fx, "DebugCrate/Props")->activeSelf());
  // A window run: the overlay is made before the scene loads.
  std::string why;
  auto device = testkit::OpenOffscreen(360, 640, &why);
  if (!device) GTEST_SKIP() << why;
  // Declared after the device, so it is destroyed first, while the window and context it was given
  // still exist.
  auto overlay = engine::DebugOverlay::Create(device->nativeWindow(), device->nativeContext(), {}, &why);
  ASSERT_NE(overlay, nullptr) << why;
  // Loading again gives the scene's debug objects a start with the overlay present, and sets shows
  // back to 0 for the check after the button press.
  Load(2);
  ASSERT_EQ(testkit::Find(fx, "RateUsViews/DebugTools/Tools")->activeSelf(), game::DebugBuildOnly::IsDebugBuild());
  ASSERT_EQ(testkit::Find(fx, "DebugCrate/Props")->activeSelf(), game::DebugBuildOnly::IsDebugBuild());
  if (!game::DebugBuildOnly::IsDebugBuild()) GTEST_SKIP() << "the tools ship in debug builds only";

  testkit::Get<engine::Button>(fx, "RateUsViews/DebugTools/Tools/RateUs")->Press();
  engine::GameObject* panel = testkit::Find(fx, "RateUsViews/RateUsMenu");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(shows, 1);
  testkit::Get<engine::Button>(fx, "RateUsViews/RateUsMenu/Card/Nope")->Press();
  fx.RunFor(0.5f);
  EXPECT_FALSE(panel->activeSelf()) << "the closing animation turns the panel off";
  // The key holds 2, the level Load saved, so opening the panel by the debug button counts as an
  // opening at that level too.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(game::RateUsInitializer::LastOpenLevelKey, -1), 2);

  // The balance is read just before the press and compared by difference, so the check holds
  // whatever the wallet starts with: 0 must become 5000, and 120 must become 5120.
  const int before = engine::FindObjectOfType<game::MoneyInitializer>()->Initialize()->Value();
  testkit::Get<engine::Button>(fx, "RateUsViews/DebugTools/Tools/AddMoney")->Press();
  EXPECT_EQ(engine::FindObjectOfType<game::MoneyInitializer>()->Initialize()->Value(), before + 5000);
  testkit::Get<engine::Button>(fx, "RateUsViews/DebugTools/Tools/Push")->Press();
  fx.RunFor(0.2f);
  EXPECT_GT(testkit::Find(fx, "DebugCrate/Props/Crate")->transform()->localPosition().y, 1.0f) << "the crate is thrown up";
  EXPECT_EQ(fx.errorCount(), 0);
}

// Both tests run on each scene, which makes four runs, each with its own fixture.
INSTANTIATE_TEST_SUITE_P(Scenes, ShippedRateUs, ::testing::Values("Level1", "BonusLevel1"));

}  // namespace
