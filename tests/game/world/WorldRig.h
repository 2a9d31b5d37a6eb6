#pragma once
// A street for explodeable tests: a monster with three stages (sizes 0.3, 1 and 2) whose
// shapes touch the world, and props built from a few lines each — an intact box with its
// collider and an Explodeable, and pre-placed debris pieces under it.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>
#include <game/monster/GlormCollider.h>
#include <game/monster/Increaser.h>
#include <game/monster/Reincarnator.h>
#include <game/monster/Size.h>
#include <game/world/Explodeable.h>
#include <gtest/gtest.h>

#include <string>

#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

namespace worldtest {

inline std::string F(float v) { return std::to_string(v); }
inline std::string V(float x, float y, float z) { return "[" + F(x) + "," + F(y) + "," + F(z) + "]"; }

struct PropDesc {
  std::string name = "Prop";
  int minStage = 1;
  float addingSize = 0.1f;
  int pieces = 4;
  float z = 3;
  float x = 0;
  std::string shape = R"({"kind":"box","size":[1,1,1]})";  ///< the intact mesh; "" for none
  std::string extraComponents;                             ///< appended JSON components
  std::string extraFields;                                 ///< appended Explodeable fields
};

/// A prop standing on the road at z, its pieces (inactive) filling its volume.
inline std::string PropJson(const PropDesc& d) {
  std::string pieces;
  for (int i = 0; i < d.pieces; ++i) {
    const float x = (i % 2 ? 0.25f : -0.25f), y = (i / 2 % 2 ? 0.25f : -0.25f);
    pieces += std::string(i ? "," : "") + R"({"name":"Piece)" + std::to_string(i + 1) +
              R"(","active":false,"position":)" + V(x, y, 0) + R"(,"components":[
        {"type":"Rigidbody","fields":{"_mass":1}},{"type":"BoxCollider","fields":{"_size":[0.5,0.5,1]}},
        {"type":"MeshRenderer","fields":{"_shape":{"kind":"box","size":[0.5,0.5,1]}}}]})";
  }
  const std::string mesh =
      d.shape.empty() ? "" : R"({"type":"MeshRenderer","fields":{"_shape":)" + d.shape + "}},";
  return R"({"name":")" + d.name + R"(","position":)" + V(d.x, 0.5f, d.z) + R"(,"components":[)" + mesh +
         R"({"type":"BoxCollider","fields":{"_size":[1,1,1]}},
        {"type":"Explodeable","fields":{"_minStageForExplode":)" + std::to_string(d.minStage) +
         R"(,"_addingSize":)" + F(d.addingSize) + R"(,"_fadeDuration":1,"_pushForce":4,"_addingUpPushForce":3)" +
         d.extraFields + "}}" + d.extraComponents + R"(],"children":[)" + pieces + "]}";
}

/// The monster: kinematic, each shape's box and shape collider report its hits.
inline std::string MonsterJson(float size) {
  auto shape = [](int n, bool active) {
    return R"({"name":"Shape)" + std::to_string(n) + R"(","active":)" + (active ? "true" : "false") +
           R"(,"components":[{"type":"Shape","id":"s)" + std::to_string(n) + R"("},
        {"type":"BoxCollider","fields":{"_center":[0,0.5,0],"_size":[1,1,1]}},
        {"type":"ShapeCollider","fields":{"_increaser":"@inc"}}]})";
  };
  return R"({"name":"Monster","scale":)" + V(size, size, size) + R"(,"components":[
      {"type":"Size","fields":{"_minValue":0.3,"_maxValue":3}},{"type":"Increaser","id":"inc"},
      {"type":"Reincarnator","fields":{"_reincarnationTime":0.1,"_reincarnationStages":[
         {"Shape":"@s1","RequiredSize":0.3},{"Shape":"@s2","RequiredSize":1},{"Shape":"@s3","RequiredSize":2}]}},
      {"type":"Rigidbody","fields":{"_isKinematic":true,"_useGravity":false}},
      {"type":"CapsuleCollider","enabled":false,"fields":{"_direction":2}},{"type":"GlormCollider","enabled":false}],
    "children":[)" + shape(1, true) + "," + shape(2, false) + "," + shape(3, false) + "]}";
}

struct Street {
  testkit::WorldFixture fx;

  /// Loads the monster of `size` and the props as one scene; false (with the error) if it failed.
  void Load(float size, const std::string& props) {
    fx.content().Write("scenes/Street.json",
                       R"({"kind":"scene","objects":[)" + MonsterJson(size) + (props.empty() ? "" : ",") + props + "]}");
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow("Street", &error)) << error;
    fx.Tick();
  }
  /// Grows the monster to `value` and waits out the reincarnation.
  void GrowTo(float value) {
    monster()->GetComponent<game::Increaser>()->Increase(value - size()->Value());
    fx.RunFor(0.3f);
  }
  engine::GameObject* monster() { return testkit::Find(fx, "Monster"); }
  game::Size* size() { return monster()->GetComponent<game::Size>(); }
  game::Reincarnator* reincarnator() { return monster()->GetComponent<game::Reincarnator>(); }
  game::GlormCollider* body() { return monster()->GetComponent<game::GlormCollider>(); }
  game::Explodeable* prop(const std::string& name) { return testkit::Get<game::Explodeable>(fx, name); }
  int bodies() { return engine::PhysicsSystem::Get().world().BodyCount(); }
  /// Bodies in the simulation: not parked.
  int movingBodies() { return engine::PhysicsSystem::Get().world().MovingBodyCount(); }
  /// Runs the monster forward along +z at `speed` m/s for `seconds`.
  void RunForward(float seconds, float speed = 4) {
    const float dt = 1.0f / 60.0f;
    for (float t = 0; t < seconds; t += dt) {
      engine::Transform* m = monster()->transform();
      m->SetPosition(m->position() + engine::Vector3{0, 0, speed * dt});
      fx.Tick(1, dt);
    }
  }
};

}  // namespace worldtest
