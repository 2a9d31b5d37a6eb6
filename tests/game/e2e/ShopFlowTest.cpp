// The shipped shop, played through the screen: from the start menu's shop button to a
// random hat, the banner, the monster turned by a drag, and back into the level, where
// the monster wears the hat.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/input/InputInjector.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/ui/Button.h>
#include <engine/ui/TouchPointerBridge.h>
#include <game/autoplay/ButtonFinder.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/shop/GlormHatSwitcher.h>
#include <game/shop/GlormShopContainer.h>
#include <game/shop/Hat.h>
#include <game/shop/ProductCell.h>
#include <game/shop/Shop.h>
#include <gtest/gtest.h>

#include "E2eKit.h"
#include "testkit/SceneLookup.h"

using engine::SceneManager;

namespace {

class ShopFlow : public ::testing::Test {
 protected:
  /// Taps the button at `path` where it shows on screen; false when a player could not.
  bool Tap(const std::string& path) {
    engine::GameObject* go = testkit::Find(fx, path);
    engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
    engine::Vector2 centre;
    if (!button || !game::ButtonFinder::Pressable(*button, &centre)) return false;
    engine::InputInjector::Tap(1, centre);
    fx.Tick(3);
    return true;
  }
  bool RunUntilScene(const std::string& name, float seconds = 3) {
    for (float t = 0; t < seconds; t += e2e::Dt) {
      if (SceneManager::activeSceneName() == name) return true;
      fx.Tick(1, e2e::Dt);
    }
    return SceneManager::activeSceneName() == name;
  }
  /// The hat ids the monster of the scene wears, one per shape that shows.
  std::string Worn() {
    std::string out;
    for (game::Hat* hat : engine::World::Current()->FindObjectsOfType<game::Hat>())
      if (hat->gameObject()->activeInHierarchy() && hat->transform()->parent()) out += hat->id().substr(0, 8) + " ";
    return out;
  }

  testkit::WorldFixture fx{true};
  // Touches reach the interface as the app's frame loop passes them on.
  engine::TouchPointerBridge bridge{fx.world()};
};

TEST_F(ShopFlow, AHatWonInTheShopIsWornOnTheDisplayAndInTheNextLevel) {
  game::JsonSaveLoad().Save(game::MoneyRecord{700});
  std::string error;
  ASSERT_TRUE(fx.world().LoadSceneNow("Level1", &error)) << error;
  fx.Tick(10, e2e::Dt);
  ASSERT_TRUE(Tap("GameCanvas/StartMenu/ShopButton"));
  ASSERT_TRUE(RunUntilScene("Shop"));
  fx.Tick(5, e2e::Dt);
  auto* shop = engine::FindObjectOfType<game::Shop>();
  EXPECT_EQ(shop->currentTab(), game::ShopTab::Glorm);

  ASSERT_TRUE(Tap("ShopCanvas/Body/Tabs/HatsTab"));
  ASSERT_EQ(shop->currentTab(), game::ShopTab::Hats);
  const std::string firstHat = Worn();
  ASSERT_TRUE(Tap("ShopCanvas/Body/RandomHat"));
  EXPECT_EQ(game::JsonSaveLoad().Load(game::MoneyRecord{}).value, 200);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(game::Shop::CountRandomHatsKey), 2);
  fx.RunFor(3, e2e::Dt);
  const game::HatsCollectionRecord hats = game::JsonSaveLoad().Load(game::HatsCollectionRecord{});
  ASSERT_EQ(hats.unlockedId.size(), 2u);
  EXPECT_EQ(hats.selectedId, hats.unlockedId[1]);
  EXPECT_EQ(Worn(), hats.selectedId.substr(0, 8) + " ");
  EXPECT_NE(Worn(), firstHat);
  // The banner's get button, once its animation shows it.
  ASSERT_TRUE(Tap("ShopCanvas/Added/Card/GetButton"));
  fx.RunFor(1, e2e::Dt);
  EXPECT_FALSE(testkit::Find(fx, "ShopCanvas/Added")->activeSelf());

  // Too little money now: nothing is bought.
  ASSERT_TRUE(Tap("ShopCanvas/Body/RandomHat"));
  EXPECT_EQ(game::JsonSaveLoad().Load(game::MoneyRecord{}).value, 200);
  EXPECT_TRUE(shop->CanClose());

  // A drag across the upper half turns the monster.
  engine::Transform* display = testkit::Find(fx, "Display")->transform();
  const float yaw = display->localEulerAngles().y;
  engine::InputInjector::PressTouch(2, {200, 1000});
  fx.Tick();
  engine::InputInjector::MoveTouch(2, {300, 1000});
  fx.Tick();
  engine::InputInjector::ReleaseTouch(2, {300, 1000});
  fx.Tick();
  EXPECT_GT(std::abs(display->localEulerAngles().y - yaw), 10.0f);

  ASSERT_TRUE(Tap("ShopCanvas/Back"));
  ASSERT_TRUE(RunUntilScene("Level1"));
  fx.Tick(10, e2e::Dt);
  EXPECT_EQ(Worn(), hats.selectedId.substr(0, 8) + " ");
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
