// Smashing pre-placed-debris props: which stage smashes what (through real contacts of the
// monster's shape), the growth each smash gives, the pieces flying, fading and coming back
// out of the physics world, chain reactions, the sound and burst, and refused props.
#include "WorldRig.h"

#include <engine/audio/AudioSource.h>
#include <engine/core/TemplatePool.h>
#include <engine/core/World.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/physics/Collider.h>
#include <engine/physics/Rigidbody.h>
#include <engine/render/MeshRenderer.h>
#include <game/world/ConnectedExplodeable.h>
#include <game/world/ExplodeableAudio.h>
#include <game/world/Exploder.h>

#include <filesystem>

using namespace worldtest;

namespace {

// Sizes that put the monster at stage 1, 2 and 3.
constexpr float Stage1 = 0.5f, Stage2 = 1.2f, Stage3 = 2.2f;

// Each row gets a street of its own, because a smashed prop and a grown monster would spoil the
// next one.
TEST(Explodeable, TheMonstersStageDecidesWhetherItsRunSmashesAProp) {
  struct Row {
    float size;
    int minStage;
    bool smashed;
  };
  // The rows lie on both sides of the limit: a prop goes when the monster's stage is equal to or
  // above the one it needs, so stage 2 smashes a prop of stage 2 but not one of stage 3.
  const Row rows[] = {{Stage1, 1, true},  {Stage1, 2, false}, {Stage1, 3, false}, {Stage2, 1, true},
                      {Stage2, 2, true},  {Stage2, 3, false}, {Stage3, 2, true},  {Stage3, 3, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE("size " + F(row.size) + ", prop needs stage " + std::to_string(row.minStage));
    Street s;
    PropDesc d;
    d.minStage = row.minStage;
    d.z = 4;
    s.Load(Stage1, PropJson(d));
    if (row.size != Stage1) s.GrowTo(row.size);
    // Read after GrowTo, so the comparison below sees the smash's growth alone. The 0.1 expected
    // there is what a prop adds when its description leaves addingSize unset.
    const float before = s.size()->Value();
    s.RunForward(1.5f);  // right through the prop
    game::Explodeable* prop = s.prop("Prop");
    EXPECT_EQ(prop->isExploded(), row.smashed);
    EXPECT_EQ(prop->Collider()->enabled(), !row.smashed) << "a standing prop keeps its collider: it stays solid";
    EXPECT_EQ(prop->GetComponent<engine::MeshRenderer>()->enabled(), !row.smashed);
    EXPECT_NEAR(s.size()->Value(), before + (row.smashed ? 0.1f : 0.0f), 1e-4f);
    EXPECT_EQ(s.fx.errorCount(), 0);
  }
}

TEST(Explodeable, EverySmashGrowsTheMonsterByItsPropsAddingSize) {
  Street s;
  std::string props;
  // From 0.5 the sizes run 0.55, 0.65, 0.85 and 1.0. The amounts differ, so a prop that added its
  // neighbour's share would be noticed.
  const float adding[] = {0.05f, 0.1f, 0.2f, 0.15f};
  for (int i = 0; i < 4; ++i) {
    PropDesc d;
    d.name = "Prop" + std::to_string(i + 1);
    d.addingSize = adding[i];
    // The props stand at 2, 4.5, 7 and 9.5, so they are met one after another and the growth steps
    // arrive in the order of the array.
    d.z = 2.0f + 2.5f * static_cast<float>(i);
    props += (i ? "," : "") + PropJson(d);
  }
  s.Load(Stage1, props);
  std::vector<float> grown;
  // The event hands over the size reached, not the amount added: the first value is 0.55, not
  // 0.05.
  engine::Connection token = s.monster()->GetComponent<game::Increaser>()->Increased.Connect([&](float v) { grown.push_back(v); });
  s.RunForward(3.5f);
  // An ASSERT, because grown[3] below would read past the end if a smash were missing.
  ASSERT_EQ(grown.size(), 4u) << "one growth step per smash, none for the second contact of a smashed prop";
  EXPECT_NEAR(grown[0], 0.55f, 1e-4f);
  EXPECT_NEAR(grown[3], 1.0f, 1e-4f);
  EXPECT_EQ(s.reincarnator()->CurrentStage(), 2) << "smashing alone grew it into its next stage";
}

TEST(Explodeable, PiecesFlyOutFadeAndLeaveThePhysicsWorldOverManySmashes) {
  Street s;
  std::string props;
  constexpr int kProps = 30;
  for (int i = 0; i < kProps; ++i) {
    PropDesc d;
    d.name = "Prop" + std::to_string(i + 1);
    // Without growth the monster keeps its size and stage over all thirty smashes, so each prop is
    // met under the same conditions.
    d.addingSize = 0;
    d.z = 3.0f + 2.0f * static_cast<float>(i);
    props += (i ? "," : "") + PropJson(d);
  }
  s.Load(Stage1, props);
  // Both counts are taken before the first smash. One follows the bodies in motion, which must
  // rise and fall back; the other follows all bodies, which must not change at all.
  const int baseline = s.movingBodies();
  const int made = s.bodies();

  game::Explodeable* first = s.prop("Prop1");
  // Set off directly while the monster is still at the start, so its shape cannot push the pieces
  // that are measured next.
  first->Explode();
  s.fx.Tick(3);
  // Guards the average below, which divides by four.
  ASSERT_EQ(first->children().size(), 4u);
  float upwards = 0;
  for (const auto& piece : first->children()) {
    engine::Rigidbody* body = piece.get();
    EXPECT_TRUE(body->gameObject()->activeInHierarchy());
    EXPECT_FALSE(body->isKinematic());
    // Summed and judged as an average, so a single piece may leave lower than the others. The
    // direction away from the centre is checked for each piece.
    upwards += body->velocity().y;
    EXPECT_GT(body->angularVelocity().magnitude(), 0.5f) << "spinning";
    const engine::Vector3 away = body->position() - first->transform()->position();
    EXPECT_GT(engine::Vector3::Dot(body->velocity(), away), 0) << "pushed away from the prop's centre";
  }
  EXPECT_GT(upwards / 4, 1.5f) << "thrown up on top of the push";
  EXPECT_EQ(s.movingBodies(), baseline + 4);
  EXPECT_EQ(s.bodies(), made) << "the pieces' bodies were made (parked) with the level";
  // Longer than the fade, with a margin for the frames already run and the last step.
  s.fx.RunFor(1.2f);  // the fade's second
  for (const auto& piece : first->children()) {
    EXPECT_FALSE(piece->gameObject()->activeSelf()) << "deactivated after shrinking, not destroyed";
    EXPECT_LT(piece->transform()->localScale().x, 1e-3f);
  }
  EXPECT_EQ(s.movingBodies(), baseline);

  // The whole street, smashed by the run: every piece is gone from the world afterwards.
  s.RunForward(16);
  // The pieces of the last props smashed are still fading when the run ends; they need their
  // second before the bodies are counted.
  s.fx.RunFor(1.5f);
  for (int i = 0; i < kProps; ++i) EXPECT_TRUE(s.prop("Prop" + std::to_string(i + 1))->isExploded()) << i;
  EXPECT_EQ(s.movingBodies(), baseline);
  EXPECT_EQ(s.bodies(), made) << "parked again, never leaked";
  EXPECT_EQ(s.fx.errorCount(), 0);
}

TEST(Explodeable, ExplodingTwiceRaisesItsEventsOnceAndAPropWithoutPiecesStillGoesOff) {
  Street s;
  PropDesc d;
  // With no pieces to throw, the events and the hiding of the prop must not depend on there being
  // any.
  d.pieces = 0;
  s.Load(Stage1, PropJson(d));
  game::Explodeable* prop = s.prop("Prop");
  int exploding = 0, exploded = 0;
  engine::Connection t1 = prop->Exploding.Connect([&] { ++exploding; });
  // The checks sit inside the handler because they are about the moment of the event: a listener
  // may already rely on the prop counting as exploded. The second Explode must find that flag and
  // raise nothing.
  engine::Connection t2 = prop->Exploded.Connect([&](game::Explodeable* e) {
    EXPECT_EQ(e, prop);
    EXPECT_TRUE(e->isExploded()) << "flagged before Exploded";
    ++exploded;
  });
  prop->Explode();
  prop->Explode();
  EXPECT_EQ(exploding, 1);
  EXPECT_EQ(exploded, 1);
  EXPECT_FALSE(prop->Collider()->enabled());
  EXPECT_FALSE(prop->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST(Explodeable, ARingOfConnectedPropsExplodesEachMemberOnce) {
  Street s;
  // Each member names the next by its id, the prop's name followed by C, and adds a null entry
  // that the chain has to step over. The text starts with a comma because it is appended to the
  // prop's component list.
  auto member = [](const char* name, float z, const char* next) {
    PropDesc d;
    d.name = name;
    d.z = z;
    d.extraComponents = std::string(R"(,{"type":"ConnectedExplodeable","id":")") + name +
                        R"(C","fields":{"_adjacentObjects":["@)" + next + R"(C",null]}})";
    return PropJson(d);
  };
  s.Load(Stage1, member("A", 10, "B") + "," + member("B", 12, "C") + "," + member("C", 14, "A"));
  int exploded = 0;
  std::vector<engine::Connection> tokens;
  for (const char* n : {"A", "B", "C"})
    tokens.push_back(s.prop(n)->Exploded.Connect([&](game::Explodeable*) { ++exploded; }));
  // Setting off B reaches C, then A, whose neighbour is B again. The ring ends there because B has
  // already gone off; without that stop it would go round for ever. The props stand ten metres and
  // more away, so the monster has no part in it.
  s.prop("B")->Explode();
  EXPECT_EQ(exploded, 3);
  for (const char* n : {"A", "B", "C"}) EXPECT_TRUE(s.prop(n)->isExploded()) << n;
  EXPECT_EQ(s.fx.errorCount(), 0);
}

TEST(Explodeable, ASmashSpawnsItsBurstAndASoundThatOutlivesItAndTheNextSmashReusesThem) {
  Street s;
  s.fx.content().Write("templates/Burst.json", R"({"kind":"template","root":{"name":"Burst","components":[
      {"type":"ParticleSystem","fields":{"_looping":false,"_duration":0.3,"_rateOverTime":0,"_stopAction":2,
        "_bursts":[{"time":0,"count":12}],"_startLifetime":{"min":0.4,"max":0.4}}}]}})");
  s.fx.content().Write("templates/Boom.json", R"({"kind":"template","root":{"name":"Boom","components":[
      {"type":"AudioSource","fields":{"_playOnAwake":false}}]}})");
  PropDesc d;
  // The burst is expected at height 1.5 below: this offset of 1 on top of the prop's own 0.5.
  d.extraFields = R"(,"_particle":"templates/Burst","_particleSpawnOffset":[0,1,0])";
  d.extraComponents = R"(,{"type":"ExplodeableAudio","fields":{"_clip":"sounds/Smash","_audioTemplate":"templates/Boom"}})";
  s.fx.content().Write("sounds/Smash.json", R"({"kind":"asset","type":"AudioClip","fields":{"_file":"sounds/smash.wav"}})");
  // The synthesised smash of the shipped content.
  std::filesystem::create_directories(s.fx.content().path() / "sounds");
  std::filesystem::copy_file(std::filesystem::path(GLORM_CONTENT_DIR) / "sounds/smash.wav",
                             s.fx.content().path() / "sounds/smash.wav");
  // A copy of the first description, so both props name the same two templates, which is what lets
  // the second smash use the first one's copies. Only the name and the place differ.
  PropDesc second = d;
  second.name = "Second";
  second.z = 9;
  s.Load(Stage1, PropJson(d) + "," + PropJson(second));
  s.prop("Prop")->Explode();
  s.fx.Tick();

  engine::GameObject* burst = testkit::Find(s.fx, "Burst(Clone)");
  ASSERT_NE(burst, nullptr);
  EXPECT_GT(burst->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
  EXPECT_NEAR(burst->transform()->position().y, 1.5f, 1e-4f);
  engine::GameObject* boom = testkit::Find(s.fx, "Boom(Clone)");
  ASSERT_NE(boom, nullptr);
  auto* source = boom->GetComponent<engine::AudioSource>();
  ASSERT_NE(source->clip(), nullptr);
  // A length above zero shows that the wave file was really read, not just that a clip object
  // exists.
  EXPECT_GT(source->clip()->length(), 0.05f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(boom->transform()->position().z, 3, 1e-4f);
  // Waits for whichever ends later. The burst needs at most 0.3 + 0.4 = 0.7 s, its duration plus
  // the life of a particle, and the sound needs its own length.
  s.fx.RunFor(source->clip()->length() + 1.2f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(burst->activeSelf()) << "the one-off burst switches itself off, kept for the next smash";

  // A second prop of the street smashes with the same copies: nothing is built again.
  const int held = engine::TemplatePool::Get().copies();
  s.prop("Second")->Explode();
  s.fx.Tick();
  // The pointers still come from the first smash. If the second had built new copies, these would
  // have stayed inactive and silent, and the pool's count would have risen.
  EXPECT_TRUE(burst->activeSelf());
  EXPECT_GT(burst->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(boom->transform()->position().z, 9, 1e-4f);
  EXPECT_EQ(engine::TemplatePool::Get().copies(), held);
  EXPECT_EQ(s.fx.errorCount(), 0);
}

TEST(Explodeable, AnExploderOrAnExplodedPropThatMayBreakOthersSetsPropsOff) {
  Street s;
  PropDesc wall;
  wall.name = "Wall";
  wall.z = 1.5f;
  // The ball has no gravity, so it keeps its height of 0.5 on the way to the wall.
  s.Load(Stage1, PropJson(wall) + R"(,{"name":"Ball","position":[0,0.5,5],"components":[
      {"type":"Rigidbody","fields":{"_useGravity":false}},{"type":"SphereCollider","fields":{"_radius":0.4}},
      {"type":"Exploder"}]})");
  engine::Rigidbody* ball = testkit::Get<engine::Rigidbody>(s.fx, "Ball");
  // At 6 m/s it could cover 6 m in the second that follows; the wall is 3.5 m away. The monster
  // does not run here, so the wall falls to the ball.
  ball->SetVelocity({0, 0, -6});
  s.fx.RunFor(1);
  EXPECT_TRUE(s.prop("Wall")->isExploded());
}

TEST(Explodeable, ThePiecesOfAPropThatMayBreakOthersSetOffTheirNeighbourButOnlyOnceItWentOff) {
  for (bool mayBreak : {true, false}) {
    SCOPED_TRACE(mayBreak ? "may break others" : "may not");
    Street s;
    PropDesc tower;
    tower.name = "Tower";
    tower.z = 10;
    tower.extraFields = std::string(R"(,"_canBreakOtherExplodeable":)") + (mayBreak ? "true" : "false");
    PropDesc kiosk;
    kiosk.name = "Kiosk";
    kiosk.z = 10;
    kiosk.x = 1.1f;  // beside it, in the way of its right-hand pieces
    // Under a parent, as on a road: objects without one are never set off.
    s.Load(Stage1, R"({"name":"Road","children":[)" + PropJson(tower) + "," + PropJson(kiosk) + "]}");
    // Time to stand side by side first: if mere closeness set the kiosk off, it would show here,
    // before the tower goes.
    s.fx.RunFor(0.5f);
    EXPECT_FALSE(s.prop("Road/Kiosk")->isExploded()) << "an intact prop breaks nothing";
    s.prop("Road/Tower")->Explode();
    s.fx.RunFor(0.5f);
    // The placing is the same in both rounds, so the flag alone decides. The round without it
    // shows that flying pieces do not smash a neighbour by themselves.
    EXPECT_EQ(s.prop("Road/Kiosk")->isExploded(), mayBreak);
    EXPECT_EQ(s.fx.errorCount(), 0);
  }
}

TEST(Explodeable, APropWithoutAUsableMeshIsRefusedByNameAndStaysStanding) {
  struct Row {
    const char* what;
    std::string shape;
  };
  // The second shape is a box of height 0: there is a mesh, but it has no volume.
  const Row rows[] = {{"no mesh", ""}, {"a flat mesh", R"({"kind":"box","size":[1,0,1]})"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Street s;
    PropDesc bad;
    bad.name = "BrokenKiosk";
    bad.shape = row.shape;
    PropDesc good;
    good.name = "Bench";
    good.z = 6;
    s.Load(Stage1, PropJson(bad) + "," + PropJson(good));  // the level still loads
    // At stage 3 the monster could smash either prop, so its size cannot be the reason that the
    // bad one stays standing.
    s.GrowTo(Stage3);
    s.RunForward(2.5f);
    EXPECT_FALSE(s.prop("BrokenKiosk")->usable());
    EXPECT_FALSE(s.prop("BrokenKiosk")->isExploded());
    EXPECT_TRUE(s.prop("BrokenKiosk")->Collider()->enabled());
    EXPECT_TRUE(s.prop("Bench")->isExploded()) << "the rest of the street plays on";
    // One error in all, so the refusal is reported once and not again when the monster runs into
    // the prop.
    ASSERT_EQ(s.fx.errorCount(), 1);
    bool named = false;
    for (const std::string& line : s.fx.logLines()) named |= line.find("BrokenKiosk") != std::string::npos;
    EXPECT_TRUE(named);
  }
}

}  // namespace

namespace {

TEST(Explodeable, InFreeMovementAStandingPropBlocksTheMonsterAndASmashedOneLetsItThrough) {
  struct Row {
    int minStage;
    bool through;
  };
  // The monster stays at stage 1, so the first prop is out of its reach and the second is not.
  for (const Row& row : {Row{3, false}, Row{1, true}}) {
    SCOPED_TRACE("prop needs stage " + std::to_string(row.minStage));
    Street s;
    PropDesc d;
    d.minStage = row.minStage;
    d.z = 3;
    s.Load(Stage1, PropJson(d));
    // Free movement: the monster's body is dynamic and driven by its velocity.
    auto* body = s.monster()->GetComponent<engine::Rigidbody>();
    // A kinematic body would pass through the prop whatever its state; a dynamic one is stopped by
    // a solid collider, which is what this test is about.
    body->SetIsKinematic(false);
    for (int i = 0; i < 90; ++i) {
      // Set anew before each frame, because a contact takes speed away. The monster thus keeps
      // pressing against the prop instead of stopping after the first touch.
      body->SetVelocity({0, 0, 3});
      s.fx.Tick();
    }
    // The prop's centre is at z 3. A held monster must stay short of it, while one that smashed
    // its way through may lose up to 1 m of the 4.5 m to the impact and still pass.
    const float z = s.monster()->transform()->position().z;
    if (row.through) EXPECT_GT(z, 3.5f);
    else EXPECT_LT(z, 3.0f) << "held at the prop (4.5 m of free run)";
    EXPECT_EQ(s.prop("Prop")->isExploded(), row.through);
  }
}

}  // namespace
