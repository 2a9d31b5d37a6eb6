// The arena power counter, the monster meeting rivals (who eats whom), and the arena won
// when the last rival is eaten.
#include "ArenaRig.h"

#include <engine/navigation/NavMeshObstacle.h>

using namespace arenatest;

TEST(IOSize, CountsEveryBiteButStopsGrowingOncePastTheSizeLimit) {
  struct Row {
    float startScale;
    std::vector<float> scalesAfterEachBite;
  };
  // The limit is tested before a bite grows the creature, so one bite may overshoot: 8.8 × 1.05 =
  // 9.24, where it then stays. A start at 9.0 doesn't grow at all, which puts the limit above 8.8
  // and at no more than 9.0.
  const Row rows[] = {{1.0f, {1.05f, 1.1025f}}, {8.8f, {9.24f, 9.24f, 9.24f}}, {9.0f, {9.0f}}};
  for (const Row& row : rows) {
    testkit::WorldFixture fx;
    engine::GameObject* go = engine::GameObject::Create("Creature");
    go->transform()->SetLocalScale({row.startScale, row.startScale, row.startScale});
    auto* size = go->AddComponent<game::IOSize>();
    Recorder events;
    events.Listen(size->Changed, "Changed");
    int bites = 0;
    for (float expected : row.scalesAfterEachBite) {
      size->Increase(1.05f);
      ++bites;
      EXPECT_NEAR(go->transform()->localScale().x, expected, 1e-4f) << "from " << row.startScale << ", bite " << bites;
      EXPECT_NEAR(go->transform()->localScale().z, expected, 1e-4f);
    }
    // Power starts at 1 and gains one for each bite, and Changed is raised each time, even for
    // bites that no longer change the scale.
    EXPECT_EQ(size->Value(), 1 + bites);
    EXPECT_EQ(events.Take().size(), row.scalesAfterEachBite.size());
  }
}

TEST(IOSize, DestroyOnlyAnnouncesTheEnd) {
  testkit::WorldFixture fx;
  engine::GameObject* go = engine::GameObject::Create("Creature");
  auto* size = go->AddComponent<game::IOSize>();
  game::IOSize* heard = nullptr;
  size->Destroyed.Subscribe([&](game::IOSize* s) { heard = s; });
  size->Destroy();
  // The tick gives a delayed removal the chance to happen before the Ref is checked; the object
  // has to outlive its own announcement.
  fx.Tick();
  EXPECT_EQ(heard, size);
  EXPECT_TRUE(engine::Ref<game::IOSize>(size));
  EXPECT_EQ(size->Value(), 1);
}

TEST(IOAttack, AMonsterEatsARivalOnlyAtItsLastShapeAndAtLeastAsStrong) {
  struct Row {
    const char* what;
    bool lastStage;
    int monster, rival;
    bool monsterDies;
  };
  // Both conditions must hold for the monster to win: the last shape, and power no lower than the
  // rival's. A tie goes to the monster, and power 9 against 1 doesn't help before the last shape.
  const Row rows[] = {{"not yet grown, far stronger", false, 9, 1, true},
                      {"grown, weaker", true, 2, 3, true},
                      {"grown, equal", true, 3, 3, false},
                      {"grown, stronger", true, 4, 1, false}};
  for (const Row& row : rows) {
    // A fresh arena for each row, since a lost meeting leaves the monster stunned.
    Arena a;
    a.Load();
    a.Start();
    if (row.lastStage) a.GrowToLastStage();
    // Power is set by hand after any growth, so the row's numbers alone decide the meeting.
    a.glormSize()->SetValue(row.monster);
    a.rival(1)->IOSize()->SetValue(row.rival);
    // Meeting only decides the outcome: a loss kills the monster at once, while a win queues the
    // rival for the next blow.
    a.attack()->Meet(a.rival(1));
    a.fx.Tick();
    EXPECT_EQ(a.glorm()->IsStunned(), row.monsterDies) << row.what;
    EXPECT_EQ(a.events.Take(), row.monsterDies ? std::vector<std::string>{"GlormDied"} : std::vector<std::string>{})
        << row.what;
    EXPECT_EQ(a.attack()->QueuedRivals(), row.monsterDies ? 0 : 1) << row.what;
    EXPECT_FALSE(a.rival(1)->IsDead()) << row.what << ": only the blow eats";
  }
}

TEST(IOAttack, TheLastRivalEatenWinsTheArenaThroughTheEndPlatform) {
  Arena a;
  // Two rivals, so that the first one eaten can be told from the last.
  a.Load({.rivals = {{-8, 8}, {8, 8}}});
  a.Start();
  a.GrowToLastStage();
  a.attack()->Meet(a.rival(1));
  a.attack()->Meet(a.rival(1));  // touched again before the blow: queued once
  EXPECT_EQ(a.attack()->QueuedRivals(), 1);
  // Eats the queued rival and raises the power from 1 to 2. One rival is left, so BossDied comes
  // alone, without the win.
  a.Blow();
  EXPECT_TRUE(a.rival(1)->IsDead());
  EXPECT_EQ(a.glormSize()->Value(), 2);
  EXPECT_EQ(a.events.Take(), std::vector<std::string>{"BossDied"});
  EXPECT_EQ(a.rivals()->AllEnemies().size(), 1u);

  a.Blow();  // a blow with nobody queued hits nobody
  EXPECT_FALSE(a.rival(2)->IsDead());
  a.attack()->Meet(a.rival(2));
  a.Blow();
  // The end platform hears AllBossDied before this test does, so the hub's win is recorded
  // first.
  EXPECT_EQ(a.events.Take(), (std::vector<std::string>{"BossDied", "FightWon", "AllBossDied"}));
  EXPECT_TRUE(a.rivals()->AllEnemies().empty());

  // The eaten shrink away and are then removed.
  a.fx.RunFor(1.0f);
  // No time passed between the two blows, so both rivals began shrinking together. After 1 s
  // Rival2 is still in the scene, though smaller; after 4 s both are gone.
  ASSERT_NE(testkit::Find(a.fx, "Rivals/Rival2"), nullptr);
  EXPECT_LT(testkit::Find(a.fx, "Rivals/Rival2")->transform()->localScale().x, 0.8f);
  a.fx.RunFor(3.0f);
  EXPECT_EQ(testkit::Find(a.fx, "Rivals/Rival1"), nullptr);
  EXPECT_EQ(testkit::Find(a.fx, "Rivals/Rival2"), nullptr);
}

TEST(IOElement, AnExplodedBuildingStopsCuttingTheWalkableMesh) {
  Arena a;
  a.Load();
  // The pointer is kept across the explosion: the obstacle component is switched off, not removed,
  // so it can still be asked afterwards.
  auto* obstacle = a.building(1)->GetComponent<engine::NavMeshObstacle>();
  a.fx.Tick();
  EXPECT_TRUE(obstacle->carving());
  a.building(1)->Explode();
  // The carving state is read after a tick here and above, so that the obstacle has had a frame to
  // act on the change.
  a.fx.Tick();
  EXPECT_FALSE(obstacle->enabled());
  EXPECT_FALSE(obstacle->carving());
}
