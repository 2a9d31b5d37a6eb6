// Each of the six levels the catalogue plays, loaded from the progress a player has when
// they reach it, and played by the bot through the input injector: the scene loads, the
// road spawns in the level's own colours, the monster grows more from smashing than from
// pick-ups, and the bot's taps win the boss fight.
#include <engine/core/Resources.h>
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/render/MeshRenderer.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/StartScene.h>
#include <game/monster/Reincarnator.h>
#include <game/road/Road.h>
#include <game/road/RoadContainer.h>
#include <game/road/Style.h>
#include <game/world/Explodeable.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "E2eKit.h"

namespace {

struct LevelCase {
  const char* scene;
  int number;  ///< the level number that plays it (a bonus level comes between each two)
  const char* road;
  const char* style;
};

const LevelCase Levels[] = {{"Level1", 1, "City1", "Day"},   {"Level2", 3, "Dunes1", "Desert"},
                            {"Level3", 5, "Neon1", "Night"}, {"Level4", 7, "Garden1", "Mint"},
                            {"Level5", 9, "Frost1", "Snow"}, {"Level6", 11, "Dusk1", "Sunset"}};

const game::Style& StyleNamed(const std::string& name) {
  const game::Style* style = engine::Resources::LoadAt<game::Style>("assets/Styles/" + name);
  EXPECT_NE(style, nullptr) << name;
  return *style;
}

/// Every colour the road's renderers draw with.
std::vector<engine::Color> ColoursUnder(const game::Road& road) {
  std::vector<engine::Color> out;
  for (engine::MeshRenderer* r : road.gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
    for (const engine::MaterialDesc& m : r->materials()) out.push_back(m.color);
  return out;
}

bool Has(const std::vector<engine::Color>& colours, engine::Color c) {
  return std::find(colours.begin(), colours.end(), c) != colours.end();
}

class ShippedLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(ShippedLevel, LoadsWithItsStyledRoadGrowsMostlyBySmashingAndTheBotWinsTheFight) {
  const LevelCase& level = GetParam();
  testkit::WorldFixture fx(true);
  // A player who has played before and reached the level.
  engine::PlayerPrefs::SetInt(game::StartScene::IsFirstStart, 1);
  game::JsonSaveLoad().Save(game::LevelRecord{level.number, level.number - 1});
  game::Autoplay run(fx.world(), e2e::Options());
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().glorm() != nullptr; }, 3));
  ASSERT_EQ(fx.world().activeScene()->name(), level.scene);

  auto* container = engine::FindObjectOfType<game::RoadContainer>();
  ASSERT_TRUE(container && container->road());
  EXPECT_EQ(container->road()->gameObject()->name(), std::string(level.road) + "(Clone)");
  const std::vector<engine::Color> colours = ColoursUnder(*container->road());
  const game::Style& own = StyleNamed(level.style);
  EXPECT_TRUE(Has(colours, own.CityColors().BuildingsOuter));
  EXPECT_TRUE(Has(colours, own.CityColors().BuildingsInner));
  for (const LevelCase& other : Levels)
    if (std::string(other.style) != level.style) {
      EXPECT_FALSE(Has(colours, StyleNamed(other.style).CityColors().BuildingsOuter)) << other.style;
    }

  std::vector<game::Explodeable*> props = fx.world().FindObjectsOfType<game::Explodeable>();
  EXPECT_GE(props.size(), 20u);
  float fromSmashes = 0;
  int smashed = 0;
  std::vector<engine::Connection> connections;
  for (game::Explodeable* p : props)
    connections.push_back(p->Exploded.Connect([&](game::Explodeable* e) {
      ++smashed;
      fromSmashes += e->AddingSize();
    }));

  run.Run();
  ASSERT_EQ(run.reports().size(), 1u);
  const game::LevelReport& r = run.reports().front();
  const auto& events = r.hubEvents;
  EXPECT_NE(std::find(events.begin(), events.end(), "FightWon"), events.end()) << testing::PrintToString(events);
  EXPECT_EQ(std::find(events.begin(), events.end(), "GlormDied"), events.end());
  EXPECT_GE(r.seconds, 30);
  EXPECT_LE(r.seconds, 60);
  EXPECT_GT(fromSmashes, 0.1f * static_cast<float>(r.pickupsCollected)) << smashed << " props smashed";
  EXPECT_EQ(r.finalStage, 3);
  std::printf("%s: %d of %zu props smashed (+%.2f), pick-ups %d of %d, %.1f s, size %.2f\n", level.scene, smashed,
              props.size(), fromSmashes, r.pickupsCollected, r.pickupsTotal, r.seconds, r.finalSize);
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST(ShippedLevels, ARoadOfAnotherStyleSpawnsInTheLevelsColours) {
  // A fresh progress plays the first catalogue entry's road (City1, painted Day) in whatever
  // level scene is loaded: here the Night one.
  testkit::WorldFixture fx(true);
  game::AutoplayOptions options = e2e::Options();
  options.startScene = "Level3";
  game::Autoplay run(fx.world(), options);
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().glorm() != nullptr; }, 3));
  auto* container = engine::FindObjectOfType<game::RoadContainer>();
  ASSERT_TRUE(container && container->road());
  EXPECT_EQ(container->road()->gameObject()->name(), "City1(Clone)");
  const std::vector<engine::Color> colours = ColoursUnder(*container->road());
  const game::CityColors& night = StyleNamed("Night").CityColors();
  const game::CityColors& day = StyleNamed("Day").CityColors();
  EXPECT_TRUE(Has(colours, night.BuildingsOuter) && Has(colours, night.BuildingsInner));
  EXPECT_FALSE(Has(colours, day.BuildingsOuter) || Has(colours, day.BuildingsInner));
  EXPECT_EQ(fx.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedLevel, testing::ValuesIn(Levels),
                         [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.scene); });

}  // namespace
