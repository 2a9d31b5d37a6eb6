// Every monster the shop sells plays: selected, it is spawned into a level of its kind (ground
// monsters on a ground road, flyers on the air road), runs with its animator, wears the
// selected hat on every shape and grows through all its shapes to the last.
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/economy/GlormCollection.h>
#include <game/economy/HatsCollection.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/StartScene.h>
#include <game/monster/Glorm.h>
#include <game/monster/Increaser.h>
#include <game/monster/Reincarnator.h>
#include <game/monster/Shape.h>
#include <game/road/Road.h>
#include <game/road/RoadContainer.h>
#include <game/shop/GlormProduct.h>
#include <game/shop/GlormProducts.h>
#include <game/shop/Hat.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "E2eKit.h"

namespace {

struct Monster {
  std::string id;
  game::LevelType type;
};

void PrintTo(const Monster& m, std::ostream* os) { *os << m.id; }

/// The monsters of the shipped products asset, read on a throwaway store.
std::vector<Monster> ShippedMonsters() {
  testkit::WorldFixture fx(true);
  std::vector<Monster> out;
  auto* products = engine::Resources::LoadAt<game::GlormProducts>("assets/GlormProducts");
  if (!products) return out;
  products->Initialize();
  for (game::IProduct* p : products->glorm()) {
    auto* glorm = static_cast<game::GlormProduct*>(p);
    out.push_back({glorm->id(), glorm->levelType()});
  }
  return out;
}

/// A player at the first level of the monster's kind with that monster and a hat chosen.
void StoreChoice(const Monster& m, const std::string& hatId) {
  engine::PlayerPrefs::SetInt(game::StartScene::IsFirstStart, 1);
  const bool air = m.type == game::LevelType::Air;
  // The air level follows the twelve ground ones.
  game::JsonSaveLoad().Save(game::LevelRecord{air ? 13 : 1, air ? 12 : 0});
  game::GlormCollection monsters;
  monsters.Unlock(m.id);
  monsters.Select(m.id, m.type);
  game::JsonSaveLoad store;
  monsters.Save(store);
  game::HatsCollection hats;
  hats.Unlock(hatId);
  hats.Select(hatId);
  hats.Save(store);
}

class ShippedMonster : public testing::TestWithParam<Monster> {};

TEST_P(ShippedMonster, PlaysItsKindOfLevelWearingTheHatThroughEveryShape) {
  const Monster& m = GetParam();
  testkit::WorldFixture fx(true);
  const engine::Template* topHat = engine::Resources::LoadAt<engine::Template>("templates/Hats/TopHat");
  ASSERT_TRUE(topHat && topHat->root());
  StoreChoice(m, topHat->root()->GetComponent<game::Hat>()->id());
  game::Autoplay run(fx.world(), e2e::Options());
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().glorm() != nullptr; }, 3));
  auto* glorm = dynamic_cast<game::Glorm*>(run.level().glorm());
  ASSERT_NE(glorm, nullptr);
  EXPECT_EQ(glorm->id(), m.id);
  auto* container = engine::FindObjectOfType<game::RoadContainer>();
  ASSERT_TRUE(container && container->road());
  EXPECT_EQ(container->road()->levelType(), m.type);

  // On the road: the bot starts the level and the run cycle plays.
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().Saw("LevelStarted"); }, 5));
  e2e::StepUntil(run, [] { return false; }, 0.5f);

  const std::vector<game::Shape*> shapes = glorm->gameObject()->GetComponentsInChildren<game::Shape>(true);
  game::Reincarnator* reincarnator = glorm->GetComponent<game::Reincarnator>();
  ASSERT_TRUE(reincarnator);
  ASSERT_EQ(static_cast<int>(shapes.size()), reincarnator->MaxStage());
  for (game::Shape* shape : shapes) {
    ASSERT_TRUE(shape->HatPoint()) << shape->gameObject()->name();
    EXPECT_EQ(shape->HatPoint()->childCount(), 1) << shape->gameObject()->name() << " wears no hat";
  }
  glorm->GetComponent<game::Increaser>()->Increase(10);
  e2e::StepUntil(run, [&] { return !reincarnator->ReincarnationIsActive(); }, 3);
  EXPECT_EQ(reincarnator->CurrentStage(), reincarnator->MaxStage());
  EXPECT_EQ(reincarnator->CurrentShape(), shapes.back());
  for (game::Shape* shape : shapes)
    EXPECT_EQ(shape->gameObject()->activeSelf(), shape == shapes.back()) << shape->gameObject()->name();

  for (const std::string& line : fx.logLines())
    EXPECT_TRUE(line.empty() || line[0] == 'M') << line;
}

INSTANTIATE_TEST_SUITE_P(Shop, ShippedMonster, testing::ValuesIn(ShippedMonsters()),
                         [](const testing::TestParamInfo<Monster>& info) {
                           return std::string(info.param.type == game::LevelType::Air ? "Air" : "Ground") +
                                  std::to_string(info.index);
                         });

}  // namespace
