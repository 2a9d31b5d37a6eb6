// The monster's body collision: what obstacles, props, arena buildings and pick-ups do
// to it at each stage, the capsule fitted to the visible shape, and one hit per contact.
#include "BodyRig.h"

#include <engine/physics/BoxCollider.h>
#include <engine/physics/CapsuleCollider.h>
#include <game/monster/GlormCollider.h>
#include <game/monster/ShapeCollider.h>
#include <game/world/IncreaseableObject.h>

#include <functional>

using namespace monstertest;

namespace {

// Sizes that put the monster at stage 1, 2 and 3 (the last).
constexpr float Stage1 = 0.5f, Stage2 = 1.2f, LastStage = 2.5f;

// The probes belong to the game object and stay null when it does not carry that kind, which is
// why the sum tests each pointer.
struct Other {
  engine::GameObject* go;
  ObstacleProbe* obstacle = nullptr;
  PropProbe* prop = nullptr;
  SmashableProbe* smashable = nullptr;
  int explosions() const { return (prop ? prop->explosions : 0) + (smashable ? smashable->explosions : 0); }
};

// "obstacle", "prop", "prop2" (needs stage 2), "smashable", "arena": what the other object carries.
Other Make(const std::vector<std::string>& kinds) {
  // Only the object is given here; the probe pointers keep their null defaults until a kind fills
  // them.
  Other o{engine::GameObject::Create("Other")};
  for (const auto& k : kinds) {
    if (k == "obstacle") o.obstacle = o.go->AddComponent<ObstacleProbe>();
    if (k == "prop" || k == "prop2") o.prop = o.go->AddComponent<PropProbe>();
    // Relies on the line above having just added the prop. Raising minStage to 2 makes it too
    // strong for a monster at stage 1.
    if (k == "prop2") o.prop->minStage = 2;
    if (k == "smashable") o.smashable = o.go->AddComponent<SmashableProbe>();
    if (k == "arena") o.go->AddComponent<ArenaElementProbe>();
  }
  return o;
}

}  // namespace

// One row is one contact with a fresh monster. Most rows call the body collider directly; the last
// goes through the shape's collider to show that an object with two roles gets one blow and one
// explosion.
TEST(GlormCollider, ObstaclesPropsAndArenaBuildingsActByStage) {
  struct Row {
    const char* what;
    float size;
    std::vector<std::string> kinds;
    bool throughShape;
    float sizeAfter;
    int explosions, obstacleHits;
    std::vector<float> power;
  };
  // The sizes follow from the probes: 0.5 - 0.2 = 0.3 for an obstacle, 1.2 + 0.1 = 1.3 for a prop,
  // and 0.5 - 0.2 + 0.1 = 0.4 for an object that is both. At the last stage the size stays at 2.5,
  // and an arena building gives its 1.5 to the arena power instead.
  const Row rows[] = {
      {"an obstacle shrinks", Stage1, {"obstacle"}, false, 0.3f, 0, 1, {}},
      {"at the last stage an obstacle neither hurts nor counts", LastStage, {"obstacle"}, false, LastStage, 0, 0, {}},
      {"a prop for a later stage stands and gives nothing", Stage1, {"prop2"}, false, Stage1, 0, 0, {}},
      {"a prop at its stage grows the monster and explodes", Stage2, {"prop2"}, false, 1.3f, 1, 0, {}},
      {"an arena building at the last stage feeds the arena power", LastStage, {"prop", "arena"}, false, LastStage, 1, 0, {1.5f}},
      {"an arena building earlier grows the monster", Stage2, {"prop", "arena"}, false, 1.3f, 1, 0, {}},
      {"another smashable just explodes", Stage1, {"smashable"}, false, Stage1, 1, 0, {}},
      {"an obstacle that is also a prop is hit once through the shape", Stage1, {"obstacle", "prop"}, true, 0.4f, 1, 1, {}},
  };
  for (const Row& r : rows) {
    // A new rig for each row, so neither size nor recorded power carries over.
    BodyRig rig;
    // The rig already starts at Stage1, so there is nothing to grow in that case.
    if (r.size != Stage1) rig.GrowTo(r.size);
    Other other = Make(r.kinds);
    // The current stage serves as the shape number, which picks the shape that is visible now. The
    // body collider in the other branch is still switched off, but a direct call reaches it all
    // the same.
    if (r.throughShape) rig.ShapeAt(rig.reincarnator()->CurrentStage())->GetComponent<game::ShapeCollider>()->Collide(other.go);
    else rig.glorm->GetComponent<game::GlormCollider>()->CollideWith(other.go);
    // Compared with a tolerance, since the sums are made of floats such as 0.1 and 0.2 that have
    // no exact binary form.
    EXPECT_NEAR(rig.size()->Value(), r.sizeAfter, 1e-5f) << r.what;
    EXPECT_EQ(other.explosions(), r.explosions) << r.what;
    EXPECT_EQ(other.obstacle ? other.obstacle->hits : 0, r.obstacleHits) << r.what;
    EXPECT_EQ(rig.glorm->GetComponent<ArenaPowerProbe>()->increases, r.power) << r.what;
  }
}

// The radius is the shape's box width times the shape's scale, and SizeZ is the box length times
// the same scale. For the second shape that is 1.5 * 2 = 3 and 3 * 2 = 6. The monster's own size
// of 1.2 does not enter into it.
TEST(GlormCollider, TheCapsuleFollowsTheVisibleShapesFootprintWhileOn) {
  BodyRig rig;
  auto* body = rig.glorm->GetComponent<game::GlormCollider>();
  auto* capsule = rig.glorm->GetComponent<engine::CapsuleCollider>();
  EXPECT_FALSE(capsule->enabled()) << "off with the body collider from the start";

  // Switching the body collider also switches the capsule, so the two never need to be set
  // separately.
  body->SetEnabled(true);
  EXPECT_TRUE(capsule->enabled());
  EXPECT_FLOAT_EQ(capsule->radius(), 1.0f);  // box x 1 at scale 1
  EXPECT_FLOAT_EQ(body->SizeZ(), 2.0f);      // box z 2 at scale 1

  rig.GrowTo(Stage2);
  EXPECT_FLOAT_EQ(capsule->radius(), 3.0f);  // box x 1.5 at scale 2
  EXPECT_FLOAT_EQ(body->SizeZ(), 6.0f);

  body->SetEnabled(false);
  EXPECT_FALSE(capsule->enabled());
  // The third shape is 4 wide at scale 1 and would give a radius of 4, so a value still at 3 shows
  // that the fit was skipped.
  rig.GrowTo(LastStage);
  EXPECT_FLOAT_EQ(capsule->radius(), 3.0f) << "not refitted while off";
}

// Goes through the physics step instead of calling a collider by hand, which also covers the case
// where root and shape could both report the same wall.
TEST(GlormCollider, OnTheRoadAPhysicsContactOfTheShapeHitsOnce) {
  BodyRig rig;
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->transform()->SetPosition({0, 0, 3});
  // At z 3 with a depth of 1 the wall reaches from 2.5 to 3.5, so moving the monster to z 3 puts
  // it right inside.
  wall->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 1});
  auto* obstacle = wall->AddComponent<ObstacleProbe>();
  // Lets physics run with the wall in place first, so that the contact begins with the move.
  rig.fx.Tick(2);
  rig.glorm->transform()->SetPosition({0, 0, 3});
  rig.fx.Tick(3);
  // The hit count is the telling check. One hit already brings the size to 0.3, the template's
  // _minValue, so the size alone might not reveal a second one.
  EXPECT_EQ(obstacle->hits, 1) << "the shape hit it; the body collider on the root lets the shape handle it";
  EXPECT_NEAR(rig.size()->Value(), 0.3f, 1e-5f);
}

// Entering twice stands for touching the same thing again. The first half checks that a growth
// item and a coin each count once, the second that neither is taken after the mover reports the
// end of the road.
TEST(ShapeCollider, CollectsGrowthAndCoinsOnceUntilTheRoadsEnd) {
  BodyRig rig;
  auto* shape = rig.ShapeAt(1)->GetComponent<game::ShapeCollider>();
  auto* coins = rig.glorm->GetComponent<MoneyCollectorProbe>();
  auto* money = Get<LevelMoneyProbe>(rig.fx, "Money");

  engine::GameObject* item = engine::GameObject::Create("Item");
  auto* growth = item->AddComponent<game::IncreaseableObject>();
  engine::GameObject* coinObject = engine::GameObject::Create("Coin");
  auto* coin = coinObject->AddComponent<CoinProbe>();

  shape->Enter(item);
  shape->Enter(item);
  EXPECT_NEAR(rig.size()->Value(), Stage1 + growth->addingSize(), 1e-5f) << "grows once";
  EXPECT_TRUE(growth->IsCollected());
  shape->Enter(coinObject);
  shape->Enter(coinObject);
  // The second touch gets false from the coin, so the collector is not called again and the level
  // money stays at 1.
  EXPECT_EQ(coins->collected, 1);
  EXPECT_EQ(money->value, 1);
  EXPECT_TRUE(coin->collected);

  // From here the mover reports the road as ended; the monster itself is not moved or changed.
  rig.mover->ended = true;
  engine::GameObject* late = engine::GameObject::Create("Late");
  // One object carries both a growth item and a coin, so a single Enter checks that the two are
  // left alone.
  auto* lateGrowth = late->AddComponent<game::IncreaseableObject>();
  auto* lateCoin = late->AddComponent<CoinProbe>();
  const float before = rig.size()->Value();
  shape->Enter(late);
  EXPECT_FLOAT_EQ(rig.size()->Value(), before);
  EXPECT_FALSE(lateGrowth->IsCollected()) << "left for the end-of-road scenery";
  EXPECT_FALSE(lateCoin->collected);
}
