// Prop sets and what reads them: the nearest prop and the set's one-time marker, losses
// announced once with what is left, the HUD bar of props destroyed, the arena markers,
// the flying boss's ragdoll smashing what it hits, and the money multiplier read from the
// bands along the boss's flight.
#include "WorldRig.h"

#include <engine/core/World.h>
#include <engine/physics/Rigidbody.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <game/fight/BossContainer.h>
#include <game/fight/BossRagdoll.h>
#include <game/fight/Character.h>
#include <game/levels/LevelEvents.h>
#include <game/monster/GlormContainer.h>
#include <game/world/ExplodedPropsProgressView.h>
#include <game/world/MoneyMultiplier.h>
#include <game/world/Pointable.h>
#include <game/world/PointableContainer.h>
#include <game/world/PropsContainer.h>

#include <stdexcept>
#include <vector>

using namespace worldtest;

namespace {

// The extra text goes into the prop's component list as raw JSON, so it has to begin with a comma,
// as the Pointable passed in the arena marker test does.
std::string Prop(const std::string& name, float x, float z, const std::string& extra = "") {
  PropDesc d;
  d.name = name;
  d.x = x;
  d.z = z;
  d.extraComponents = extra;
  return PropJson(d);
}

/// A set of props under "Set" (marker "Marker" at height 2, if `marker`), a target at the
/// origin and whatever `more` adds.
struct PropSet {
  // Declared as a whole Street so that each test gets its own world. The lookups below go through
  // it by name on each call and hold no pointers of their own.
  Street s;
  // The props are comma-joined objects without brackets. The text in more is pasted straight after
  // the Target object, so it must start with a comma or be empty. With marker false the Marker
  // object still exists in the scene; only the set's reference to it is left out, which is what
  // the missing-field test needs.
  void Load(const std::string& props, bool marker = true, const std::string& more = "") {
    // The component carries the id "set" so that JSON added through more can point at it, as the
    // HUD bar does with "@set".
    const std::string set = R"({"name":"Set","components":[{"type":"PropsContainer","id":"set","fields":{)" +
                            std::string(marker ? R"("_selection":"@marker")" : "") + R"(}}],"children":[)" + props +
                            "]}";
    s.Load(0.5f, set + R"(,{"name":"Marker","id":"marker","position":[0,2,0]},{"name":"Target","position":[0,0,0]})" +
                     more);
  }
  game::PropsContainer* set() { return testkit::Get<game::PropsContainer>(s.fx, "Set"); }
  engine::Transform* target() { return testkit::Find(s.fx, "Target")->transform(); }
  engine::GameObject* marker() { return testkit::Find(s.fx, "Marker"); }
  // The path is relative to the set, so "A" is looked up as "Set/A".
  game::Explodeable* prop(const std::string& path) { return testkit::Get<game::Explodeable>(s.fx, "Set/" + path); }
};

TEST(PropsContainer, FindsTheNearestStandingPropAndTheEarlierOneOfTwoAtTheSameDistance) {
  PropSet p;
  // A and B both 5 m away, C nearer but inactive (not part of the set), D further.
  std::string inactive = Prop("C", 0, 1);
  // Position 1 is just behind the opening brace, so the field becomes the first one of the object.
  // The comma at its end joins it to the fields already there.
  inactive.insert(1, R"("active":false,)");
  // By distance from the origin: A is sqrt(9+16) = 5, B is sqrt(16+9) = 5, C is 1 and D is 9. A is
  // listed before B, and that order alone settles the tie.
  p.Load(Prop("A", 3, 4) + "," + Prop("B", -4, 3) + "," + inactive + "," + Prop("D", 0, 9));
  // Four props are written but three are counted, because the inactive C is left out. If C were in
  // the set, it would win every search below at 1 m.
  EXPECT_EQ(p.set()->AllProps(), 3);
  EXPECT_EQ(p.set()->FindClosest(p.target()), p.prop("A")) << "ties go to the earlier prop";
  // Each explosion takes one prop out of the search, so the answers walk from A to B to D without
  // the target moving.
  p.prop("A")->Explode();
  EXPECT_EQ(p.set()->FindClosest(p.target()), p.prop("B"));
  p.prop("B")->Explode();
  EXPECT_EQ(p.set()->FindClosest(p.target()), p.prop("D"));
}

TEST(PropsContainer, AnnouncesEachLossOnceWithWhatIsLeft) {
  PropSet p;
  p.Load(Prop("A", 0, 3) + "," + Prop("B", 0, 6) + "," + Prop("C", 0, 9));
  struct Loss {
    int left, all;
    game::Explodeable* prop;
  };
  // Declared ahead of the connection, so the vector the handler writes to outlives that connection
  // when the test ends.
  std::vector<Loss> losses;
  auto c = p.set()->PropExploded.Connect([&](int left, int all, game::Explodeable* prop) {
    losses.push_back({left, all, prop});
  });
  p.prop("B")->Explode();
  // B is already gone, so this second call must add no entry: three calls to Explode give two
  // losses.
  p.prop("B")->Explode();
  p.prop("A")->Explode();
  ASSERT_EQ(losses.size(), 2u);
  // The number left is taken after the loss: 3 props minus B gives 2. The total sent beside it
  // stays at 3.
  EXPECT_EQ(losses[0].left, 2);
  EXPECT_EQ(losses[0].all, 3);
  EXPECT_EQ(losses[0].prop, p.prop("B"));
  EXPECT_EQ(losses[1].left, 1);
  // Count falls with the losses while AllProps keeps the starting number, which is what lets a
  // reader work out a share destroyed.
  EXPECT_EQ(p.set()->Count(), 1);
  EXPECT_EQ(p.set()->AllProps(), 3);
}

TEST(PropsContainer, PlacesItsMarkerOverTheNearestPropOnceAndHidesItAtAnyLoss) {
  PropSet p;
  // From the target at the origin, Near is sqrt(2.25+9), about 3.4 m away, and Far is sqrt(1+64),
  // about 8.1 m. Far is listed first, so list order cannot be what picks Near.
  p.Load(Prop("Far", 1, 8) + "," + Prop("Near", -1.5f, 3));
  EXPECT_FALSE(p.marker()->activeSelf()) << "hidden until a prop is selected";
  p.set()->SelectClosest(p.target());
  EXPECT_TRUE(p.marker()->activeSelf());
  const engine::Vector3 at = p.marker()->transform()->position();
  EXPECT_FLOAT_EQ(at.x, -1.5f);
  // Only x and z come from the prop. The 2 is the height the scene gave the marker.
  EXPECT_FLOAT_EQ(at.y, 2.0f) << "the marker keeps its own height";
  EXPECT_FLOAT_EQ(at.z, 3.0f);
  // The target moves next to the other prop: a second selection leaves the marker.
  p.target()->SetPosition({1, 0, 8});
  p.set()->SelectClosest(p.target());
  EXPECT_FLOAT_EQ(p.marker()->transform()->position().z, 3.0f);
  EXPECT_EQ(p.set()->SelectedProp(), p.prop("Near"));
  // Far is not the selected prop. Breaking it while Near still stands shows that the marker reacts
  // to losses of the whole set and not just to its own prop.
  p.prop("Far")->Explode();
  EXPECT_FALSE(p.marker()->activeSelf()) << "any loss of the set hides it";
  // Near is still standing and could be chosen, so the marker staying hidden comes from the
  // one-time rule and not from a lack of props.
  p.set()->SelectClosest(p.target());
  EXPECT_FALSE(p.marker()->activeSelf()) << "and it is never placed again";
}

TEST(PropsContainer, SelectingWithoutAMarkerIsAnErrorNamingTheField) {
  PropSet p;
  p.Load(Prop("A", 0, 3), false);
  // Caught by hand because the text matters as well as the type: it must be exactly the field's
  // name. FAIL returns from the test if nothing is thrown.
  try {
    p.set()->SelectClosest(p.target());
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "_selection");
  }
}

TEST(Props, EachStageMarksTheNearestPropOfItsOwnSetOnce) {
  Street s;
  // Builds one numbered set with its marker at height 3. Prop "a" stands at x = 1 and prop "b" at
  // x = -3, so the two z values decide which is nearer to a monster walking along x = 0.
  auto set = [](int stage, float z1, float z2) {
    const std::string n = std::to_string(stage);
    return R"({"name":"Set)" + n + R"(","components":[{"type":"PropsContainer","id":"set)" + n +
           R"(","fields":{"_selection":"@marker)" + n + R"("}}],"children":[)" + Prop("P" + n + "a", 1, z1) + "," +
           Prop("P" + n + "b", -3, z2) + R"(]},{"name":"Marker)" + n + R"(","id":"marker)" + n +
           R"(","position":[0,3,0]})";
  };
  std::string monster = MonsterJson(0.5f);
  // The searched text is 14 characters long, so the insertion lands right behind the opening
  // bracket of the monster's component list. The comma at the end of the new entry relies on that
  // list already holding a component.
  monster.insert(monster.find(R"("components":[)") + 14, R"({"type":"Character"},)");
  // Measured from the origin, set 1 offers P1a at sqrt(1+36), about 6.1 m, and P1b at sqrt(9+9),
  // about 4.2 m, so its second prop is the nearer one.
  s.fx.content().Write("scenes/Street.json", R"({"kind":"scene","objects":[)" + monster + "," + set(1, 6, 3) + "," +
                                                 set(2, 4, 9) + "," + set(3, 12, 20) + R"(,
      {"name":"Box","components":[{"type":"GlormContainer","id":"box"}]},
      {"name":"Stages","components":[{"type":"Props","fields":{"_firstContainer":"@set1","_secondContainer":"@set2",
        "_thirdContainer":"@set3","_glormContainer":"@box"}}]}]})");
  std::string error;
  ASSERT_TRUE(s.fx.world().LoadSceneNow("Street", &error)) << error;
  s.fx.Tick();
  auto marker = [&](int n) { return testkit::Find(s.fx, "Marker" + std::to_string(n)); };
  auto selected = [&](int n) { return testkit::Get<game::PropsContainer>(s.fx, "Set" + std::to_string(n))->SelectedProp(); };
  EXPECT_FALSE(marker(1)->activeSelf());
  // Init hands the monster over, and the marker is checked without a frame in between: the first
  // stage's selection happens inside this call.
  testkit::Get<game::GlormContainer>(s.fx, "Box")->Init(testkit::Get<game::Character>(s.fx, "Monster"));
  EXPECT_TRUE(marker(1)->activeSelf()) << "the spawned monster's stage is marked at once";
  EXPECT_EQ(selected(1)->gameObject()->name(), "P1b");
  EXPECT_FALSE(marker(2)->activeSelf());
  // From z = 8, P2b is sqrt(9+1), about 3.2 m away, and P2a is sqrt(1+16), about 4.1 m. From the
  // origin P2a would win, so the result shows that the distance is measured when the stage
  // changes.
  s.monster()->transform()->SetPosition({0, 0, 8});
  s.GrowTo(1.2f);  // stage 2, now nearer the second set's far prop (beside it, not on it)
  ASSERT_EQ(s.reincarnator()->CurrentStage(), 2);
  EXPECT_TRUE(marker(2)->activeSelf());
  EXPECT_EQ(selected(2)->gameObject()->name(), "P2b");
  // The x of P2b. P2a would have given 1.
  EXPECT_FLOAT_EQ(marker(2)->transform()->position().x, -3.0f);
  EXPECT_FALSE(marker(3)->activeSelf());
  // Back to stage 1 next to the other prop: its marker stays where it was first put.
  s.monster()->GetComponent<game::Increaser>()->Increase(0.5f - s.size()->Value());
  s.fx.RunFor(0.3f);
  ASSERT_EQ(s.reincarnator()->CurrentStage(), 1);
  // Seen from z = 8, P1a is about 2.2 m away and P1b about 5.8 m, so choosing again on the return
  // to stage 1 would have switched to P1a.
  EXPECT_EQ(selected(1)->gameObject()->name(), "P1b");
  EXPECT_EQ(s.fx.errorCount(), 0);
}

TEST(ExplodedPropsProgressView, CountsAndFillsTowardsTheShareOfPropsDestroyed) {
  PropSet p;
  // Starts with a comma because it is appended behind the last object of the set's scene. The fill
  // image begins at 1 so that the 0 checked after loading can only come from the view.
  const std::string hud = R"(,{"name":"Hud","components":[{"type":"RectTransform"},{"type":"Canvas"}],"children":[
      {"name":"Fill","components":[{"type":"RectTransform"},{"type":"UIImage","id":"fill","fields":{"_type":2,"_fillAmount":1}}]},
      {"name":"Label","components":[{"type":"RectTransform"},{"type":"Text","id":"label"}]},
      {"name":"Bar","components":[{"type":"ExplodedPropsProgressView","fields":{
        "_propsContainer":"@set","_progress":"@fill","_text":"@label","_fillDuration":0.5}}]}]})";
  p.Load(Prop("A", 0, 3) + "," + Prop("B", 0, 6) + "," + Prop("C", 0, 9), true, hud);
  auto* fill = testkit::Get<engine::UIImage>(p.s.fx, "Hud/Fill");
  auto* label = testkit::Get<engine::Text>(p.s.fx, "Hud/Label");
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
  EXPECT_EQ(label->text(), "0 / 3");
  p.prop("B")->Explode();
  // The label is read without running a frame: the text changes inside the explosion, while the
  // bar needs time to follow.
  EXPECT_EQ(label->text(), "1 / 3");
  p.s.fx.RunFor(0.2f);
  // After 0.2 s of a 0.5 s fill, an even pace would stand at 0.4 of a third, about 0.13. The wide
  // bounds prove that it is under way without fixing the shape of its curve.
  EXPECT_GT(fill->fillAmount(), 0.05f);
  EXPECT_LT(fill->fillAmount(), 1.0f / 3.0f) << "it fills over the duration";
  // Together 0.7 s have passed, more than the 0.5 s the fill takes, so it must have settled.
  p.s.fx.RunFor(0.5f);
  EXPECT_NEAR(fill->fillAmount(), 1.0f / 3.0f, 1e-4f);
  // Two losses in the same frame: the second arrives while the fill for the first has barely
  // begun, and the bar must still end at the full share.
  p.prop("A")->Explode();
  p.prop("C")->Explode();
  p.s.fx.RunFor(0.6f);
  EXPECT_EQ(label->text(), "3 / 3");
  EXPECT_NEAR(fill->fillAmount(), 1.0f, 1e-4f);
}

TEST(PointableContainer, ArenaMarkersStartHiddenOverTheirPropsAndAPropsMarkerGoesWithIt) {
  Street s;
  // Ties each prop to a marker by name: prop "A" refers to "@APoint", the id that point("A")
  // creates.
  auto pointed = [](const std::string& name, float x, float z) {
    return Prop(name, x, z, R"(,{"type":"Pointable","fields":{"_point":"@)" + name + R"(Point"}})");
  };
  auto point = [](const std::string& name) {
    return R"(,{"name":")" + name + R"(Point","id":")" + name + R"(Point","position":[0,3,0]})";
  };
  s.Load(0.5f, R"({"name":"Hub","components":[{"type":"LevelEvents","id":"hub"}]},
    {"name":"Arena","components":[{"type":"PointableContainer","fields":{"_levelEvents":"@hub"}}],"children":[)" +
                   pointed("A", 2, 5) + "," + pointed("B", -2, 7) + "]}" + point("A") + point("B"));
  // The markers are already inactive here, so this lookup has to return inactive objects too. The
  // pointers are kept because the same two are checked after each step.
  engine::GameObject* a = testkit::Find(s.fx, "APoint");
  engine::GameObject* b = testkit::Find(s.fx, "BPoint");
  EXPECT_FLOAT_EQ(a->transform()->position().x, 2.0f) << "moved over its prop at its own height";
  EXPECT_FLOAT_EQ(a->transform()->position().y, 3.0f);
  EXPECT_FLOAT_EQ(b->transform()->position().z, 7.0f);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf()) << "hidden until the arena starts";
  // What the arena's start does to each (the hub raises it once the arena is built).
  auto showAll = [&] {
    for (const char* prop : {"Arena/A", "Arena/B"}) testkit::Get<game::Pointable>(s.fx, prop)->Enable();
  };
  showAll();
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  testkit::Get<game::Explodeable>(s.fx, "Arena/A")->Explode();
  EXPECT_FALSE(a->activeSelf()) << "a marker goes with its prop";
  EXPECT_TRUE(b->activeSelf());
  // A is broken but the count stays at 2: it tells how many were listed, unlike PropsContainer's
  // Count, which falls with each loss.
  EXPECT_EQ(testkit::Get<game::PointableContainer>(s.fx, "Arena")->Count(), 2);
}

TEST(BossRagdoll, APartOfTheFlyingRagdollSmashesThePropItHitsWhateverItsStage) {
  Street s;
  PropDesc tower;
  tower.name = "Tower";
  tower.minStage = 3;  // far beyond the monster's stage 1
  tower.z = 8;
  // The torso is centred at z = 4. The arm sits 0.6 m ahead and its box reaches 0.15 m further, to
  // z = 4.75, so the arm arrives at the tower first although the BossRagdoll component is on the
  // torso. Gravity is off to keep the flight level.
  s.Load(0.5f, PropJson(tower) + R"(,{"name":"Boss","position":[0,0.5,4],"children":[
      {"name":"Ragdoll","components":[{"type":"Rigidbody","id":"torso","fields":{"_useGravity":false,"_mass":30}},
        {"type":"BoxCollider","fields":{"_size":[0.6,0.6,0.6]}},{"type":"BossRagdoll","fields":{"_rigidbody":"@torso"}}],
       "children":[{"name":"Arm","position":[0,0,0.6],"components":[
         {"type":"Rigidbody","fields":{"_useGravity":false}},{"type":"BoxCollider","fields":{"_size":[0.3,0.3,0.3]}}]}]}]})");
  // A velocity change disregards mass, so the heavy torso and the arm both gain 8 m/s and travel
  // together.
  for (const char* part : {"Boss/Ragdoll", "Boss/Ragdoll/Arm"})
    testkit::Get<engine::Rigidbody>(s.fx, part)->AddForce({0, 0, 8}, engine::ForceMode::VelocityChange);
  // At 8 m/s this covers 6.4 m. The arm's front has less than 3.3 m to go to the tower's centre,
  // so there is time to spare.
  s.fx.RunFor(0.8f);
  EXPECT_TRUE(s.prop("Tower")->isExploded());
  EXPECT_EQ(s.fx.errorCount(), 0);
}

/// A boss place whose ragdoll (root body "Boss/Ragdoll") can be put anywhere, and bands
/// x2..x5 of depth 4 from z = 20.
struct Flight {
  Street s;
  // The Set object is in the scene either way. The flag only decides whether the multiplier refers
  // to it, so the two cases differ in nothing else.
  void Load(bool propSet = false) {
    // x3 sits under a parent stretched along z: its depth is its scale in the world.
    const std::string lines = R"({"name":"Line2","id":"l0","position":[0,0,22],"scale":[1,1,4]},
      {"name":"Stretched","scale":[1,1,2],"children":[{"name":"Line3","id":"l1","position":[0,0,13],"scale":[1,1,2]}]},
      {"name":"Line4","id":"l2","position":[0,0,30],"scale":[1,1,4]},
      {"name":"Line5","id":"l3","position":[0,0,34],"scale":[1,1,4]})";
    s.Load(0.5f, R"({"name":"BossPlace","position":[0,0,10],"components":[{"type":"BossContainer","id":"box"}],
      "children":[{"name":"Boss","components":[{"type":"Character"},{"type":"BossRagdollActivator","fields":{"_ragdoll":"@ragdoll"}},
        {"type":"BossRagdollContainer","fields":{"_bossRagdoll":"@ragdoll"}}],
        "children":[{"name":"Ragdoll","id":"ragdoll","components":[{"type":"Rigidbody","id":"rb","fields":{"_isKinematic":true}},
          {"type":"BossRagdoll","fields":{"_rigidbody":"@rb"}}]}]}]},
      {"name":"Set","components":[{"type":"PropsContainer","id":"set"}]},
      {"name":"Bands","scale":[1,1,1],"components":[{"type":"MoneyMultiplier","fields":{"_bossContainer":"@box",)" +
                     std::string(propSet ? R"("_propsContainer":"@set",)" : "") + R"("_lines":["@l0","@l1","@l2","@l3"]}}],
       "children":[)" + lines + "]}");
  }
  game::MoneyMultiplier* multiplier() { return testkit::Get<game::MoneyMultiplier>(s.fx, "Bands"); }
  // Until this runs the container has no boss, and the multiplier pays 1 wherever the ragdoll
  // lies.
  void Spawn() {
    testkit::Get<game::BossContainer>(s.fx, "BossPlace")->Init(testkit::Get<game::Character>(s.fx, "BossPlace/Boss"));
  }
  // The z is in world space, although the ragdoll hangs under a place at z = 10. The small x and y
  // offsets keep it off the bands' centre line, so only the distance along z can matter.
  void LandAt(float z) { testkit::Find(s.fx, "BossPlace/Boss/Ragdoll")->transform()->SetPosition({0.5f, 0.4f, z}); }
};

TEST(MoneyMultiplier, IsOnePlusTheBandsTheRagdollPassedIntoByTheirNearEdges) {
  Flight f;
  f.Load();
  f.Spawn();
  // Bands (near edge..far edge): x2 20..24, x3 24..28, x4 28..32, x5 32..36.
  struct Row {
    float z;
    int multiplier;
  };
  // The result is 1 plus the number of near edges (20, 24, 28, 32) strictly below z. For 24.5
  // those are 20 and 24, giving 3. With four bands it cannot exceed 5, however far the boss flies.
  const Row rows[] = {{10, 1},   {-5, 1},  {19.9f, 1}, {20, 1} /* exactly on the near edge: not earned */,
                      {20.1f, 2}, {23.9f, 2}, {24.5f, 3}, {29, 4}, {32.01f, 5}, {35, 5}, {80, 5} /* beyond the last */};
  // One scene serves all rows and no frame runs between them: the position is read at the moment
  // of the call.
  for (const Row& row : rows) {
    f.LandAt(row.z);
    EXPECT_EQ(f.multiplier()->CalculateMultiplier(), row.multiplier) << "landed at z " << row.z;
  }
  EXPECT_EQ(f.s.fx.errorCount(), 0);
}

TEST(MoneyMultiplier, PaysOneWithoutABossOrWithAPropSet) {
  {
    Flight f;
    f.Load();
    // With a boss, z = 30 would be past the edges 20, 24 and 28 and pay 4, so the 1 comes from the
    // missing boss and not from the distance.
    f.LandAt(30);
    EXPECT_EQ(f.multiplier()->CalculateMultiplier(), 1) << "no boss spawned yet";
  }
  {
    Flight f;
    f.Load(true);
    // The boss is spawned here, which leaves the prop set as the only reason for x1. The set holds
    // no props, so being referred to is enough.
    f.Spawn();
    f.LandAt(30);
    EXPECT_EQ(f.multiplier()->CalculateMultiplier(), 1) << "a level with a prop set (an arena) always pays x1";
  }
}

}  // namespace
