#include "MonsterRig.h"

#include <game/monster/IncreaseEffects.h>

#include <engine/core/Transform.h>

using monstertest::MonsterRig;
using Log = std::vector<std::string>;

namespace {

// Thresholds out of reach, so these tests see growth alone.
constexpr std::array<float, 3> kNoReincarnation = {0.3f, 5.0f, 6.0f};

}  // namespace

TEST(Size, GrowthAndShrinkStayInsideTheBoundsAndScaleTheMonster) {
  struct Case {
    float start, add, expect;
  } cases[] = {
      {1.0f, 0.5f, 1.5f},    // plain growth
      {1.0f, -0.25f, 0.75f},  // a negative step shrinks
      {1.0f, 5.0f, 3.0f},    // capped at the maximum
      {1.0f, -5.0f, 0.3f},   // floored at the minimum
      {0.2f, 0.05f, 0.3f},   // a start below the minimum is clamped by the first change
  };
  for (const Case& c : cases) {
    MonsterRig m(c.start, kNoReincarnation);
    EXPECT_FLOAT_EQ(m.size->Value(), c.start) << "the size is read from the scale";
    m.increaser->Increase(c.add);
    EXPECT_FLOAT_EQ(m.size->Value(), c.expect) << c.start << " + " << c.add;
    engine::Vector3 scale = m.root->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, c.expect);
    EXPECT_FLOAT_EQ(scale.y, c.expect);
    EXPECT_FLOAT_EQ(scale.z, c.expect);
    EXPECT_EQ(m.Take(), (Log{"ValueChanged", "Increased(" + monstertest::Num(c.expect) + ")"}));
  }
}

TEST(Size, ZeroGrowthRaisesNothingAtAll) {
  MonsterRig m(1.0f, kNoReincarnation);
  m.increaser->Increase(0.0f);
  EXPECT_TRUE(m.log.empty());
  EXPECT_TRUE(m.progress.empty());
}

TEST(Size, AMinimumAboveTheMaximumIsLoweredToIt) {
  testkit::WorldFixture fx;
  monstertest::LoadScene(fx, R"({"kind":"scene","objects":[
    {"name":"G","components":[{"type":"Size","fields":{"_minValue":5,"_maxValue":2}}]}]})");
  auto* size = monstertest::Get<game::Size>(fx, "G");
  EXPECT_FLOAT_EQ(size->MinValue(), 2.0f);
  size->ChangeValue(0.5f);
  EXPECT_FLOAT_EQ(size->Value(), 2.0f);
}

TEST(IncreaseEffects, TheGrowthPopOvershootsAndSettlesOnTheNewSize) {
  MonsterRig m(1.0f, kNoReincarnation,
               R"(,{"type":"IncreaseEffects","fields":{"_offsetSize":0.2,"_offsetSizeDuration":0.1}})");
  engine::Transform* t = m.root->transform();
  auto peakOver = [&](float seconds) {
    float peak = 0;
    for (float time = 0; time < seconds; time += 1.0f / 60.0f) {
      m.fx.Tick();
      peak = std::max(peak, t->localScale().x);
    }
    return peak;
  };

  m.increaser->Increase(0.5f);
  EXPECT_NEAR(peakOver(0.3f), 1.7f, 1e-3f);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(t->localScale().y, 1.5f);

  // A step in the middle of a pop takes over: it ends on the newest size.
  m.increaser->Increase(0.25f);
  m.fx.RunFor(0.05f);
  m.increaser->Increase(0.25f);
  EXPECT_NEAR(peakOver(0.3f), 2.2f, 1e-3f);
  EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
}
