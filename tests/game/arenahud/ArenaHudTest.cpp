// The arena's indicators as the player sees them: power labels over the creatures with a
// crown over the leader, the leaderboard in rank order, and arrows at the screen's edge
// for rivals out of view.
#include "ArenaHudKit.h"

#include <engine/core/Transform.h>

using namespace arenahudtest;
using game::IOSizeView;

ENGINE_REGISTER_COMPONENT(FakeRoadEnd)

namespace {

std::string TextOf(const IOSizeView* label) {
  auto* name = label->GetComponentInChildren<engine::Text>();
  return name ? name->text() : "";
}

bool Crowned(const IOSizeView* label) {
  auto* crown = label->GetComponentInChildren<engine::UIImage>(true);
  return crown && crown->enabled();
}

engine::Vector3 ScreenOf(const engine::Component* c) {
  return engine::Camera::main()->WorldToScreenPoint(c->transform()->position());
}

}  // namespace

TEST(IOSizeListView, OpeningTheArenaPutsALabelOverEveryCreatureRivalsFirst) {
  ArenaWorld w({{4, 3}, {-5, -6}});
  EXPECT_TRUE(w.Labels().empty()) << "nothing shows before the arena";
  w.OpenArena(1);
  auto labels = w.Labels();
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0]->IOSize(), w.RivalSize(0));
  EXPECT_EQ(labels[1]->IOSize(), w.RivalSize(1));
  EXPECT_EQ(labels[2]->IOSize(), w.GlormSize());
  for (IOSizeView* label : labels) {
    EXPECT_EQ(TextOf(label), "POWER 1");
    EXPECT_FALSE(Crowned(label)) << "no leader before the first change";
    const engine::Color c = label->GetComponentInChildren<engine::Text>()->color();
    EXPECT_EQ(c.g, label->IOSize()->Color().g) << "coloured as its creature";
    // From its first frame it stands 200 pixels above its creature.
    const engine::Vector3 seen = ScreenOf(label->IOSize());
    const engine::Vector3 at = label->transform()->position();
    EXPECT_NEAR(at.x, seen.x, 0.5f);
    EXPECT_NEAR(at.y, seen.y + 200, 0.5f);
  }

  // A creature that moves is followed smoothly, not in one jump.
  w.RivalSize(0)->transform()->SetPosition({-4, 0, 3});
  w.fx.Tick();
  const float x = labels[0]->transform()->position().x, target = ScreenOf(w.RivalSize(0)).x;
  const float still = ScreenOf(w.RivalSize(1)).x;
  EXPECT_GT(std::fabs(x - target), 1.0f);
  w.fx.Tick(40);
  EXPECT_NEAR(labels[0]->transform()->position().x, target, 0.5f);
  EXPECT_NEAR(labels[1]->transform()->position().x, still, 0.5f) << "the other label stays over its rival";
}

TEST(IOSizeListView, TheCrownGoesToTheLeaderAndTheMonsterWinsTies) {
  struct Case {
    int glorm, rival0, rival1;
    int crowned;  // label index
  } cases[] = {
      {5, 5, 2, 2},  // the monster and a rival level: the monster
      {4, 6, 6, 1},  // two rivals level ahead: the later one in the walk
      {3, 7, 1, 0},
      {9, 2, 8, 2},
  };
  for (const Case& c : cases) {
    ArenaWorld w({{4, 3}, {-5, -6}});
    w.OpenArena();
    w.GlormSize()->SetValue(c.glorm);
    w.RivalSize(0)->SetValue(c.rival0);
    w.RivalSize(1)->SetValue(c.rival1 - 1);
    w.RivalSize(1)->Increase(1);  // any change recomputes the crown
    auto labels = w.Labels();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Crowned(labels[static_cast<size_t>(i)]), i == c.crowned)
          << c.glorm << "/" << c.rival0 << "/" << c.rival1 << " label " << i;
  }
}

TEST(IOSizeView, GrowsWithEveryEatenThingUntilPastItsLimitButKeepsCounting) {
  ArenaWorld w({{4, 3}});
  w.OpenArena();
  IOSizeView* label = w.Labels().back();
  w.GlormSize()->Increase(1);
  EXPECT_NEAR(label->transform()->localScale().x, 1.025f, 1e-4f);
  EXPECT_TRUE(InState(label, "Still")) << "the pop plays on the next animator step";
  w.fx.Tick();
  EXPECT_TRUE(InState(label, "Grown"));
  for (int i = 0; i < 40; ++i) w.GlormSize()->Increase(1);
  EXPECT_NEAR(label->transform()->localScale().x, 1.525f, 1e-3f) << "the step that passes 1.5 is the last";
  EXPECT_NEAR(label->transform()->localScale().y, 1.525f, 1e-3f);
  EXPECT_EQ(TextOf(label), "POWER 42");
}

TEST(IOArenaViews, ARivalThatDiesTakesItsLabelAndArrowButLeavesItsRowDead) {
  ArenaWorld w({{4, 3}, {0, -40}});
  w.OpenArena();
  ASSERT_EQ(w.Pointers().size(), 2u);
  w.rivals[1]->TakeDamage();
  w.fx.Tick();
  auto labels = w.Labels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->IOSize(), w.RivalSize(0));
  EXPECT_EQ(labels[1]->IOSize(), w.GlormSize());
  auto pointers = w.Pointers();
  ASSERT_EQ(pointers.size(), 1u);
  EXPECT_EQ(pointers[0]->boss(), w.rivals[0]);

  auto& rows = w.Board()->Instances();
  ASSERT_EQ(rows.size(), 3u) << "a dead creature stays on the board";
  EXPECT_TRUE(InState(rows[1].get(), "Dead"));
  EXPECT_TRUE(InState(rows[0].get(), "Still"));
  EXPECT_TRUE(InState(rows[2].get(), "Still"));

  // The monster's own end: its row too.
  w.glorm->TakeDamage(1000);
  w.fx.Tick();
  EXPECT_TRUE(InState(rows[2].get(), "Dead"));
}

TEST(IOSortedIndicators, RowsMoveIntoTheSlotOfTheirRankAndSlideThere) {
  struct Case {
    int glorm, rival0, rival1;
    std::vector<int> order;  // creation index of the row in slot 0, 1, 2 (2 = the monster)
  } cases[] = {
      {1, 1, 2, {1, 2, 0}},  // the change that sorts: rival 1 ahead, then the monster first of the level ones
      {5, 5, 5, {2, 0, 1}},  // all level: the monster first, the rivals as they were
      {2, 9, 4, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    ArenaWorld w({{4, 3}, {-5, -6}});
    w.OpenArena();
    w.GlormSize()->SetValue(c.glorm);
    w.RivalSize(0)->SetValue(c.rival0);
    w.RivalSize(1)->SetValue(c.rival1 - 1);
    w.RivalSize(1)->Increase(1);
    auto& rows = w.Board()->Instances();
    auto& slots = w.Board()->Holders();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(rows[static_cast<size_t>(c.order[i])]->transform()->parent(), slots[i]->transform())
          << c.glorm << "/" << c.rival0 << "/" << c.rival1 << " slot " << i;
    auto* sorter = w.Get<game::IOSortedIndicators>("Hud/Board");
    EXPECT_EQ(sorter->TopSize(), rows[static_cast<size_t>(c.order[0])]->IOSize());
    // Slots are stacked down the board, the top one first.
    auto y = [](const auto& slot) { return slot->transform()->position().y; };
    EXPECT_GT(y(slots[0]), y(slots[1]));
    EXPECT_GT(y(slots[1]), y(slots[2]));
    // A row that changed slot starts where it was and slides into the middle of the new one.
    auto centre = [](const auto& c) { return c->transform()->position(); };
    const size_t moved = static_cast<size_t>(c.order[0]);
    if (moved != 0) {
      EXPECT_GT(engine::Vector3::Distance(centre(rows[moved]), centre(slots[0])), 10.0f);
      w.fx.Tick(2);
      EXPECT_GT(engine::Vector3::Distance(centre(rows[moved]), centre(slots[0])), 1.0f);
      w.fx.Tick(120);
    }
    for (size_t i = 0; i < 3; ++i)
      EXPECT_LT(engine::Vector3::Distance(centre(rows[static_cast<size_t>(c.order[i])]), centre(slots[i])), 0.5f);
  }
}

TEST(IOIndicatorView, EachEatenThingCountsAndWidensTheBarBy30Smoothly) {
  ArenaWorld w({{4, 3}});
  w.OpenArena();
  game::IOIndicatorView* row = w.Board()->Instances().back().get();
  auto* bar = row->GetComponentInChildren<game::IOStrip>()->GetComponent<engine::RectTransform>();
  EXPECT_EQ(row->GetComponentInChildren<engine::Text>()->text(), "1");
  EXPECT_EQ(bar->GetComponent<engine::UIImage>()->color().g, w.GlormSize()->Color().g);
  w.GlormSize()->Increase(1);
  w.GlormSize()->Increase(1);
  EXPECT_EQ(row->GetComponentInChildren<engine::Text>()->text(), "3");
  w.fx.Tick();
  EXPECT_GT(bar->sizeDelta().x, 40.0f);
  EXPECT_LT(bar->sizeDelta().x, 90.0f);
  w.fx.Tick(90);
  EXPECT_NEAR(bar->sizeDelta().x, 100.0f, 0.01f);
  EXPECT_NEAR(bar->sizeDelta().y, 20.0f, 1e-4f);
}

TEST(IOEnemyPointer, AnOffScreenRivalGetsAnArrowAtTheEdgeTurnedTowardsIt) {
  struct Case {
    float x, z;
    bool shown;
    engine::Vector2 at;      // screen pixels (the arrow is 80x60)
    engine::Vector2 points;  // where the arrow's left-pointing graphic points
  } cases[] = {
      {2, 2, false, {-1, -1}, {0, 0}},             // in view: no arrow
      {0, -60, true, {360, 230}, {0, -1}},         // straight below: above the bottom strip
      {60, 0, true, {680, 640}, {1, 0}},           // to the right, level with the centre
      {-60, 80, true, {40, 1250}, {-0.6f, 0.8f}},  // up and left: the corner
  };
  for (const Case& c : cases) {
    ArenaWorld w({{c.x, c.z}});
    w.OpenArena(2);
    auto pointers = w.Pointers();
    ASSERT_EQ(pointers.size(), 1u);
    game::IOEnemyPointer* p = pointers[0];
    auto* arrow = p->GetComponentInChildren<engine::UIImage>(true);
    EXPECT_EQ(arrow->gameObject()->activeSelf(), c.shown) << c.x << "," << c.z;
    EXPECT_EQ(arrow->color().r, 1.0f) << "the rival's colour";
    if (!c.shown) continue;
    const engine::Vector3 centre = p->transform()->position();
    EXPECT_NEAR(centre.x, c.at.x, 0.5f) << c.x << "," << c.z;
    EXPECT_NEAR(centre.y, c.at.y, 0.5f) << c.x << "," << c.z;
    const engine::Vector3 dir = p->transform()->rotation() * engine::Vector3{-1, 0, 0};
    const engine::Vector3 seen = ScreenOf(w.rivals[0]);
    engine::Vector2 want{seen.x - 360, seen.y - 640};
    want = want * (1.0f / want.magnitude());
    EXPECT_NEAR(dir.x, want.x, 1e-3f) << c.x << "," << c.z;
    EXPECT_NEAR(dir.y, want.y, 1e-3f) << c.x << "," << c.z;
    if (c.points.x != 0 || c.points.y != 0) {
      EXPECT_NEAR(dir.x, c.points.x, 0.15f);
      EXPECT_NEAR(dir.y, c.points.y, 0.15f);
    }
  }
}
