// Level to level through the screen: the bot leaves a won level only by tapping a button
// that is on screen. A level scene without the win menu's next-level button gets a
// stand-in for it (no known role, so the bot finds it as any visible button) when the
// fight is won; one with the win menu is left through that menu.
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UIImage.h>
#include <game/levels/SceneLoader.h>
#include <gtest/gtest.h>

#include "E2eKit.h"

namespace {

bool HasNextLevelButton() {
  bool found = false;
  engine::World::Current()->ForEachComponent(
      [&](engine::Component* c) { found = found || (c->typeInfo() && c->typeInfo()->name == "NextLevelButton"); },
      true);
  return found;
}

/// A button in a canvas of its own, its centre at (360, 300) on the 720x1280 screen.
engine::Button* StandInButton() {
  engine::GameObject* canvas = engine::GameObject::Create("StandInWinScreen");
  canvas->AddComponent<engine::Canvas>()->SetSortingOrder(100);
  engine::GameObject* go = engine::GameObject::Create("GoOn", canvas->transform());
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({300, 120});
  rt->SetAnchoredPosition({360, 300});
  go->AddComponent<engine::UIImage>();
  return go->AddComponent<engine::Button>();
}

TEST(ScreenFlow, AWonLevelIsLeftByATapOnTheButtonOnScreenAndTheNextOneIsPlayed) {
  testkit::WorldFixture fx(true);
  game::AutoplayOptions o = e2e::Options(2);
  o.leaveLastLevel = true;
  std::vector<int> done;
  o.levelDone = [&](const game::LevelReport& r) {
    done.push_back(r.levelNumber);
    EXPECT_EQ(r.walletAfter, game::JsonSaveLoad().Load(game::MoneyRecord{}).value) << "read from the store";
  };
  game::Autoplay run(fx.world(), o);
  ASSERT_TRUE(run.Start());
  int shownIn = 0;
  std::vector<engine::Connection> clicks;
  while (run.Step()) {
    if (run.level().Saw("FightWon") && shownIn != run.level().levelsEntered() && !HasNextLevelButton()) {
      shownIn = run.level().levelsEntered();
      engine::Button* b = StandInButton();
      clicks.push_back(b->clicked().Connect([] { engine::FindObjectOfType<game::SceneLoader>()->LoadNextLevel(); }));
    }
  }
  EXPECT_TRUE(run.failure().empty()) << run.failure();
  EXPECT_EQ(done, (std::vector<int>{1, 2}));
  ASSERT_EQ(run.reports().size(), 2u);
  for (const game::LevelReport& r : run.reports()) {
    EXPECT_TRUE(r.won && r.left) << r.scene;
  }
  EXPECT_EQ(run.reports()[1].category, "Bonus");
  EXPECT_EQ(e2e::StoredLevel(), (game::LevelRecord{3, 2}));
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
