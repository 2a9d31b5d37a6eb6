// The road mover: speeds per part type, waiting at a part's end, switching parts and the
// split events, the one EndReached, its placement, and the body kept in place across a
// switch.
#include "RoadTestKit.h"

#include <engine/core/Transform.h>
#include <engine/path/PathCreator.h>
#include <game/fight/Character.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/MoveState.h>
#include <game/road/PartOfRoad.h>
#include <game/road/Road.h>
#include <game/road/RoadMovement.h>
#include <game/road/RoadTrigger.h>

#include <cmath>

using namespace roadtest;
using engine::Vector3;

namespace {

// Sixty steps make one second, so a speed of 3.5 per second moves the mover 3.5 / 60, about 0.058,
// in a step.
constexpr float Dt = 1.0f / 60.0f;

// The mover carries the monster container; the monster's body starts 1.5 to the right.
std::string MoverAndMonster(const std::string& moverFields = "") {
  // The extra fields are pasted straight after the _road value, inside the same JSON object, so a
  // non-empty moverFields has to begin with a comma. "@road" is the component id that RoadObject
  // gives the road.
  return R"({"name":"Mover","components":[{"type":"RoadMovement","fields":{"_road":"@road")" + moverFields + R"(}}],
     "children":[{"name":"Container","components":[{"type":"GlormContainer"}],
       "children":[{"name":"Glorm","position":[1.5,0,0],"components":[{"type":"Character"}]}]}]},
    {"name":"States","components":[{"type":"MoveState","fields":{"_offsetBorder":0.5}}]},
    {"name":"Corrector","components":[{"type":"RoadPositionCorrector"}]},)" + ShapeObject;
}

// The raw pointers are borrowed from the world inside fx and last only as long as it does. The
// recorder's subscriptions hold its address, so a level is built in place and must not be copied
// or moved.
struct MoverLevel {
  testkit::WorldFixture fx;
  Recorder events;
  game::RoadMovement* mover = nullptr;
  game::Road* road = nullptr;
  engine::Transform* body = nullptr;

  // Needs at least one part: the first one names the road's starting part and the last one's `to`
  // places the road's end point.
  MoverLevel(const std::vector<PartSpec>& parts, const std::string& moverFields = "") {
    LoadScene(fx, RoadObject(parts, parts.front().name, parts.back().to) + "," + MoverAndMonster(moverFields));
    mover = Get<game::RoadMovement>(fx, "Mover");
    road = Get<game::Road>(fx, "Road");
    body = Find(fx, "Mover/Container/Glorm")->transform();
    auto* container = Get<game::GlormContainer>(fx, "Mover/Container");
    // Nothing in this scene spawns a monster, so the container is handed its character by hand.
    container->Init(body->gameObject()->GetComponent<game::Character>());
    // Subscribing comes after loading, so events raised while the scene loads are not in the
    // recorder. The tests count only what follows construction.
    events.Listen(mover->Moving, "Moving");
    events.Listen(mover->EndReached, "EndReached");
    events.Listen(mover->PartOfRoadStartSwitching, "StartSwitching");
    events.Listen(mover->PartOfRoadSwitched, "Switched");
    events.Listen(mover->SplitPartOfRoadStarted, "SplitStarted");
    events.Listen(mover->SplitPartOfRoadEnded, "SplitEnded");
  }
  // Calls the part's trigger directly with the Shape-carrying body, without physics. The part must
  // have been built with withTrigger left true, otherwise there is no such child to find.
  void Enter(const std::string& part) {
    Get<game::RoadTrigger>(fx, "Road/" + part + "/" + part + "Trigger")->Enter(Find(fx, "Body"));
  }
  game::PartOfRoad* Part(const std::string& name) { return Get<game::PartOfRoad>(fx, "Road/" + name); }
  Vector3 At() const { return mover->transform()->position(); }
};

}  // namespace

TEST(RoadMovement, CoversItsPartTypesSpeedAndBoundsTheShiftByTheRoadWidth) {
  struct Row {
    int type;
    float perSecond;
  };
  for (const Row& row : {Row{0, 3.5f}, Row{1, 7.0f}}) {
    MoverLevel level({{"A", {0, 0, 0}, {0, 0, 50}, row.type, true, false, "", 6}});
    // At 7 per second the faster row covers 7 of the part's 50 units, so the end of the part
    // cannot cut either distance short.
    level.fx.RunFor(1.0f, Dt);
    EXPECT_NEAR(level.mover->DistanceTraveled(), row.perSecond, 1e-3f) << "type " << row.type;
    EXPECT_NEAR(level.At().z, row.perSecond, 1e-3f) << "type " << row.type;
    // The border of 0.5 comes from the States object and 6 is the part's mesh width: 0.5 + 3 =
    // 3.5, the same for both part types.
    EXPECT_FLOAT_EQ(Get<game::MoveState>(level.fx, "States")->roadWidth(), 0.5f + 6 * 0.5f);
  }
}

TEST(RoadMovement, WaitsAtTheEndOfAPartUntilTheMonsterEntersAnotherThenSwitches) {
  MoverLevel level({{"A", {0, 0, 0}, {0, 0, 10}, 0, false, false}, {"B", {0, 0, 10}, {0, 0, 20}, 0, true}});
  level.fx.RunFor(4.0f, Dt);  // 14 units: past A's end
  EXPECT_EQ(level.mover->CurrentPart(), level.Part("A"));
  EXPECT_TRUE(level.At() == Vector3(0, 0, 10));
  // A is not the last part, so standing at its end must not raise EndReached. Take also empties
  // the recorder, leaving just the switch for the next check.
  EXPECT_TRUE(level.events.Take().empty());

  level.Enter("B");
  // The mover already stands at A's end, so a single step is enough to switch. That step does not
  // yet advance along B, which is why the position is still exactly 10.
  level.fx.Tick(1, Dt);
  EXPECT_EQ(level.mover->CurrentPart(), level.Part("B"));
  EXPECT_EQ(level.events.Take(), (std::vector<std::string>{"StartSwitching", "Switched"}));
  EXPECT_TRUE(level.At() == Vector3(0, 0, 10)) << "starts at B's beginning";
  level.fx.RunFor(1.0f, Dt);
  EXPECT_NEAR(level.At().z, 13.5f, 1e-3f);
  EXPECT_FALSE(level.mover->IsEnded());
}

TEST(RoadMovement, RaisesSplitEventsOnlyWhenEnteringOrLeavingSplitParts) {
  struct Row {
    int from, to;
    std::vector<std::string> expected;
  };
  // Each row gives the type of A, the type of B and the whole event list in order. The split event
  // falls between the start and the finish of the switch, and split to split raises none.
  const Row rows[] = {
      {0, 1, {"StartSwitching", "SplitStarted", "Switched"}},
      {1, 0, {"StartSwitching", "SplitEnded", "Switched"}},
      {1, 1, {"StartSwitching", "Switched"}},
      {0, 0, {"StartSwitching", "Switched"}},
  };
  for (const Row& row : rows) {
    MoverLevel level({{"A", {0, 0, 0}, {0, 0, 5}, row.from, false, false}, {"B", {0, 0, 5}, {0, 0, 50}, row.to, true}});
    level.Enter("B");
    // A's 5 units take about 1.43 s at 3.5 and 0.71 s at 7, so two seconds get past A in every
    // row. B runs on to 50, far enough that EndReached never joins the list.
    level.fx.RunFor(2.0f, Dt);
    EXPECT_EQ(level.events.Take(), row.expected) << row.from << " -> " << row.to;
  }
}

TEST(RoadMovement, RaisesEndReachedOnceAtTheEndOfTheLastPart) {
  MoverLevel level({{"A", {0, 0, 0}, {0, 0, 10}, 0, true, false}});
  // The 10 units take about 2.86 s, so the mover has been standing at the end for a while when the
  // checks run.
  level.fx.RunFor(5.0f, Dt);
  EXPECT_TRUE(level.mover->IsEnded());
  EXPECT_EQ(level.events.Count("EndReached"), 1);
  EXPECT_TRUE(level.At() == Vector3(0, 0, 10));
  level.fx.RunFor(2.0f, Dt);
  // Switching the component off and on is the case that could announce the end a second time; the
  // run after it gives that a chance to show.
  level.mover->SetEnabled(false);
  level.mover->SetEnabled(true);
  level.fx.RunFor(2.0f, Dt);
  EXPECT_EQ(level.events.Count("EndReached"), 1);
  EXPECT_EQ(level.events.Count("Moving"), 1) << "enabling again still announces movement";
}

TEST(RoadMovement, AfterAPauseItContinuesFromTheDistanceReached) {
  MoverLevel level({{"A", {0, 0, 0}, {0, 0, 50}, 0, true, false}});
  level.fx.RunFor(1.0f, Dt);
  level.mover->SetEnabled(false);
  level.fx.RunFor(1.0f, Dt);
  EXPECT_NEAR(level.At().z, 3.5f, 1e-3f) << "frozen while disabled";
  level.mover->SetEnabled(true);
  // No step has run since enabling, so this placement comes from enabling itself. The distance
  // travelled is kept apart from it: the next step lands on 3.5 + 3.5 / 60, about 3.558, not on
  // 0.058.
  EXPECT_NEAR(level.At().z, 0.0f, 1e-4f) << "placed at the start of the road's next part at once";
  level.fx.Tick(1, Dt);
  EXPECT_NEAR(level.At().z, 3.5f + 3.5f * Dt, 1e-3f);
}

TEST(RoadMovement, TakesThePathsRotationWithItsZDroppedAndNotRenormalised) {
  // Rising, curving and banked: the path's rotation has all four components.
  PartSpec part{"A", {0, 0, 0}, {0, 0, 30}, 0, true, false};
  // These anchors replace the straight line from `from` to `to`; `to` then only places the road's
  // end point.
  part.path = R"("_anchors":[[0,0,0],[4,3,10],[10,8,30]],"_anchorAngles":[0,25,0])";
  MoverLevel level({part});
  auto* path = Get<engine::PathCreator>(level.fx, "Road/A");
  level.mover->ResetPosition(0, 6);
  level.fx.Tick(1, Dt);
  // The distance is read back from the mover, so the expected pose does not depend on how far the
  // reset and one step carried it.
  const float d = level.mover->DistanceTraveled();
  engine::Quaternion expected = path->path().GetRotationAtDistance(d, engine::EndOfPathInstruction::Stop);
  // With z at zero, dropping it would change nothing and the checks below would pass without
  // proving anything.
  ASSERT_GT(std::abs(expected.z), 1e-3f) << "the fixture must roll";
  const engine::Quaternion q = level.mover->transform()->localRotation();
  // Renormalising after dropping z would scale x, y and w by 1 / sqrt(1 - z * z), about 1.005 for
  // a z of 0.1, which this near-exact comparison would reject.
  EXPECT_FLOAT_EQ(q.x, expected.x);
  EXPECT_FLOAT_EQ(q.y, expected.y);
  EXPECT_EQ(q.z, 0.0f);
  EXPECT_FLOAT_EQ(q.w, expected.w);
  EXPECT_TRUE(level.At() == path->path().GetPointAtDistance(d, engine::EndOfPathInstruction::Stop));
}

TEST(RoadMovement, OffsetsShiftThePlacementAndTheDistance) {
  MoverLevel level({{"A", {0, 0, 0}, {0, 0, 50}, 0, true, false}}, R"(,"_offset":[1,2,3])");
  // Checked before any step: loading the scene already places the mover with its offset. After one
  // second z is 3 + 3.5 = 6.5.
  EXPECT_TRUE(level.At() == Vector3(1, 2, 3));
  level.fx.RunFor(1.0f, Dt);
  EXPECT_NEAR(level.At().z, 6.5f, 1e-3f);
  EXPECT_NEAR(level.At().x, 1.0f, 1e-4f);
}

TEST(RoadMovement, TheBodyKeepsItsWorldPositionAcrossASwitchAndCentresOnABranch) {
  struct Row {
    int branchType;
    float localXAfterHalfSecond;
  };
  for (const Row& row : {Row{1, 0.0f}, Row{0, -1.5f}}) {
    // The branch lies 3 to the right; the body is 1.5 right of the first part's centre.
    MoverLevel level({{"A", {0, 0, 0}, {0, 0, 10}, 0, false, false}, {"B", {3, 0, 10}, {3, 0, 40}, row.branchType, true}});
    Vector3 before, after;
    float localX = 0;
    // Both positions are taken inside the events because the switch happens within one step;
    // reading after the step could not separate the two moments.
    level.mover->PartOfRoadStartSwitching.Subscribe([&] { before = level.body->position(); });
    level.mover->PartOfRoadSwitched.Subscribe([&] {
      after = level.body->position();
      localX = level.body->localPosition().x;
    });
    // Stepping one at a time stops right at the switch, so the half second below is counted from
    // there.
    level.Enter("B");
    while (level.mover->CurrentPart() != level.Part("B")) level.fx.Tick(1, Dt);
    EXPECT_TRUE(before == after) << "world position kept";
    EXPECT_NEAR(before.x, 1.5f, 1e-4f);
    // The mover's centre jumps from x 0 to x 3 while the body stays at world x 1.5, so its local x
    // becomes 1.5 - 3 = -1.5.
    EXPECT_NEAR(localX, -1.5f, 1e-4f);
    // Halfway through the centring on a split branch the body must lie strictly between -1.5 and
    // 0, which rules out a jump.
    level.fx.RunFor(0.25f, Dt);
    if (row.branchType == 1) {
      EXPECT_GT(level.body->localPosition().x, -1.5f);
      EXPECT_LT(level.body->localPosition().x, 0.0f);
    }
    // The extra step carries the total just past half a second, so rounding in the summed steps
    // cannot leave the centring unfinished. On a default part the body stays at -1.5.
    level.fx.RunFor(0.25f + Dt, Dt);
    EXPECT_NEAR(level.body->localPosition().x, row.localXAfterHalfSecond, 1e-4f) << "branch type " << row.branchType;
  }
}
