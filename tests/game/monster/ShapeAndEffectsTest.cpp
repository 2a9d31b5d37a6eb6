/*
 * Covers what the player sees and hears around growth: the effect played at a reincarnation, the
 * parts of a shape that can be hidden, and the pickup that supplies growth. The effects are
 * triggered through the full monster rig, because they follow from a stage change. The shape and
 * pickup tests load small scenes of their own and call the component directly. PlayableProbe
 * counts plays and stops in place of a real particle effect.
 */
#include "MonsterRig.h"

#include <game/world/IncreaseableObject.h>

#include <engine/core/Transform.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/physics/SphereCollider.h>

using monstertest::MonsterRig;
using monstertest::PlayableProbe;

TEST(ReincarnationEffects, PlayModeRestartsTheEffectInPlace) {
  MonsterRig m(0.5f, {0.3f, 1.0f, 2.0f},
               R"(,{"type":"ReincarnationEffects","fields":{"_turnOnEffectsMode":1,"_particle":"@burst"}},
                   {"type":"PlayableProbe","id":"burst"})");
  auto* burst = m.root->GetComponent<PlayableProbe>();
  m.increaser->Increase(0.6f);
  EXPECT_EQ(burst->plays, 1);
  EXPECT_EQ(burst->stops, 0) << "nothing to stop yet";
  // The first reincarnation has to finish before the next growth, since growth during one would
  // start no second effect. The sizes are 1.1 for stage 2 and then 2.1 for stage 3.
  m.fx.RunFor(0.55f);
  m.increaser->Increase(1.0f);
  EXPECT_EQ(burst->stops, 1) << "a burst still playing is restarted";
  EXPECT_EQ(burst->plays, 2);
}

TEST(ReincarnationEffects, CreateAndPlayModeSpawnsAPlayingCopyAtTheSpawnPointUnrotated) {
  MonsterRig m(
      0.5f, {0.3f, 1.0f, 2.0f},
      R"(,{"type":"ReincarnationEffects","fields":{"_turnOnEffectsMode":0,"_spawnPoint":"@point",
                                                   "_particleTemplate":"templates/Burst"}})",
      R"(,{"name":"Point","id":"point","position":[3,2,1],"rotation":[0,90,0]})", [](testkit::WorldFixture& fx) {
        // The template is written before the scene loads, because the component in the scene
        // refers to it by path.
        fx.content().Write("templates/Burst.json",
                           R"({"kind":"template","root":{"name":"Burst","components":[{"type":"PlayableProbe"}]}})");
      });
  // Moving the root also moves its child, the spawn point, so a copy placed at the point's local
  // position would be found out.
  m.root->transform()->SetPosition({10, 0, 0});
  m.increaser->Increase(0.6f);

  std::vector<PlayableProbe*> bursts = m.fx.world().FindObjectsOfType<PlayableProbe>();
  // The monster itself carries no probe here, so the one found must be the spawned copy.
  ASSERT_EQ(bursts.size(), 1u);
  engine::Transform* t = bursts[0]->transform();
  EXPECT_EQ(bursts[0]->plays, 1);
  // Read after the growth, which scales the root and so shifts the point: at size 1.1 the local
  // (3, 2, 1) lies at (13.3, 2.2, 1.1).
  engine::Vector3 at = monstertest::Find(m.fx, "Glorm/Point")->transform()->position();
  EXPECT_NEAR(engine::Vector3::Distance(t->position(), at), 0.0f, 1e-4f);
  // The point is turned 90 degrees about y, so a copy that took over its rotation would fail here.
  EXPECT_NEAR(engine::Quaternion::Angle(t->rotation(), engine::Quaternion::identity()), 0.0f, 1e-3f);
  EXPECT_EQ(t->parent(), nullptr) << "left to finish on its own, not carried by the monster";
}

TEST(Shape, HidingTheMonsterHidesEveryShapesMeshAndHatAndMutesThisShapesSteps) {
  testkit::WorldFixture fx;
  monstertest::LoadScene(fx, R"({"kind":"scene","objects":[{"name":"Glorm","children":[
    {"name":"A","components":[{"type":"RunAudioProbe","id":"stepsA"},
       {"type":"Shape","id":"a","fields":{"_skinnedMesh":"@meshA","_hatPoint":"@hatA","_trail":"@trailA",
                                         "_runAudio":"@stepsA","_shapes":["@a","@b"]}}],
     "children":[{"name":"Mesh","id":"meshA"},{"name":"Hat","id":"hatA"},{"name":"Trail","id":"trailA"}]},
    {"name":"B","active":false,"components":[
       {"type":"Shape","id":"b","fields":{"_skinnedMesh":"@meshB","_hatPoint":"@hatB","_shapes":["@a","@b"]}}],
     "children":[{"name":"Mesh","id":"meshB"},{"name":"Hat","id":"hatB"}]}]}]})");
  auto* a = monstertest::Get<game::Shape>(fx, "Glorm/A");
  // Looks at the object's own flag, not at whether it is active in the scene: B is inactive, so
  // its children would count as hidden in any case.
  auto shown = [&](const char* path) { return monstertest::Find(fx, path)->activeSelf(); };

  // The call goes to A alone and reaches B's mesh and hat through the _shapes list, which also
  // holds A itself. B being inactive must not exempt it, or its mesh would still be hidden or
  // shown wrongly after a later reincarnation.
  a->EnableMonster(false);
  for (const char* p : {"Glorm/A/Mesh", "Glorm/A/Hat", "Glorm/B/Mesh", "Glorm/B/Hat"}) EXPECT_FALSE(shown(p)) << p;
  a->EnableMonster(true);
  for (const char* p : {"Glorm/A/Mesh", "Glorm/A/Hat", "Glorm/B/Mesh", "Glorm/B/Hat"}) EXPECT_TRUE(shown(p)) << p;
  // One entry for each EnableMonster call: off, then on.
  EXPECT_EQ(monstertest::Get<monstertest::RunAudioProbe>(fx, "Glorm/A")->steps, (std::vector<bool>{false, true}));

  a->EnableTrail(false);
  EXPECT_FALSE(shown("Glorm/A/Trail"));
  EXPECT_EQ(a->HatPoint(), monstertest::Find(fx, "Glorm/A/Hat")->transform());
  EXPECT_EQ(a->Animator(), nullptr) << "no model set";
  // A shape with nothing wired does nothing.
  monstertest::Get<game::Shape>(fx, "Glorm/B")->EnableTrail(true);
}

TEST(IncreaseableObject, CollectingGivesItsGrowthOnceAndRemovesTheItem) {
  testkit::WorldFixture fx;
  monstertest::LoadScene(fx, R"({"kind":"scene","objects":[{"name":"Pickup","components":[
      {"type":"ParticleSystem","id":"fx","fields":{"_playOnAwake":false,"_looping":false,"_rateOverTime":0,
         "_bursts":[{"time":0,"count":5,"cycles":1,"interval":0.01}]}},
      {"type":"AudioSource","id":"sound","fields":{"_playOnAwake":false}},
      {"type":"SphereCollider","id":"col","fields":{"_isTrigger":true}},
      {"type":"IncreaseableObject","fields":{"_addingSize":0.25,"_object":"@mesh","_collider":"@col",
                                             "_particle":"@fx","_audioSource":"@sound"}}],
    "children":[{"name":"Mesh","id":"mesh"}]}]})");
  auto* item = monstertest::Get<game::IncreaseableObject>(fx, "Pickup");
  auto* burst = monstertest::Get<engine::ParticleSystem>(fx, "Pickup");

  // The first call returns the item's growth and uses it up; the caller is the one who applies it.
  EXPECT_FLOAT_EQ(item->Collect(), 0.25f);
  EXPECT_FLOAT_EQ(item->Collect(), 0.0f) << "a second contact in the same frame gives nothing";
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_FALSE(monstertest::Get<engine::SphereCollider>(fx, "Pickup")->enabled()) << "the collider is switched off";
  EXPECT_NE(monstertest::Find(fx, "Pickup/Mesh"), nullptr) << "removed at the end of the frame";
  // Destruction waits for the end of the frame, so the mesh is looked up once before this tick and
  // once after it.
  fx.Tick();
  EXPECT_EQ(monstertest::Find(fx, "Pickup/Mesh"), nullptr);
  EXPECT_NE(monstertest::Find(fx, "Pickup"), nullptr) << "the root stays so the burst and sound play out";
  // The burst is set to emit at time 0 with no steady rate, so particles after one frame show that
  // it outlived the mesh.
  EXPECT_GT(burst->particleCount(), 0);
}
