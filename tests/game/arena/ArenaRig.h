/*
 * Writes a whole arena scene as JSON text, loads it into a test world and gives typed access to
 * its parts. An ArenaDesc says what varies; ArenaScene joins the object texts, whose "@"
 * references tie the hub, platform, rivals and monster together by id. Arena::Load must come
 * before all other calls, because the accessors look objects up in the loaded scene; Start then
 * ends the road, and a test goes on with Meet and Blow. A Recorder gathers the names of the events
 * raised on the way, in one common order.
 */
#pragma once
// A small arena for tests: a floor with a navigation mesh baked at load (carvable), the
// level hub with a road end that the test reaches by hand, the monster (three stages,
// sizes 0.3 / 1 / 2) with its arena power and attack, rivals with agents, and buildings
// that rivals and the monster eat.
#include <engine/core/Event.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/platform/BackgroundTasks.h>
#include <game/arena/IOAttack.h>
#include <game/arena/IOBossMovement.h>
#include <game/arena/IOEnemyContainer.h>
#include <game/arena/IOSize.h>
#include <game/fight/Character.h>
#include <game/fight/CharacterAnimator.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/RoadContracts.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/Increaser.h>
#include <game/monster/Reincarnator.h>
#include <game/monster/Size.h>
#include <game/world/Explodeable.h>
#include <game/world/PropsContainer.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

namespace arenatest {

/// Stands in for the road mover: the test says when the road has ended.
class FakeRoadEnd final : public engine::Component, public game::IRoadEndSource {
  // The scene text asks for the component by this name on the Hub object.
  ENGINE_TYPE(FakeRoadEnd)
 public:
  engine::Event<FakeRoadEnd> EndReached;
  // The interface hands out the same event that Reach() raises, so a handler that knows only
  // IRoadEndSource still hears it.
  engine::EventSink<>& endReached() override { return EndReached; }
  void Reach() { EndReached.Raise(); }
};

// Gives plain decimals with six places, never an exponent, so the text fits into JSON: 0.5 becomes
// 0.500000.
inline std::string F(float v) { return std::to_string(v); }
inline std::string V(float x, float y, float z) { return "[" + F(x) + "," + F(y) + "," + F(z) + "]"; }

// Several events can share one recorder, which is how a test checks their order relative to each
// other. Their arguments are dropped.
struct Recorder {
  std::vector<std::string> heard;
  template <class... A>
  void Listen(engine::EventSink<A...>& e, const std::string& name) {
    // The handler keeps a pointer to this recorder, so the recorder must stay where it is once it
    // listens.
    e.Subscribe([this, name](A...) { heard.push_back(name); });
  }
  // Empties the list as it returns it, so each check sees only what happened since the one before.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

/// A 2 m building at (x, z): an intact box, its collider, an Explodeable with one piece, the
/// arena mark and a carving obstacle. `extra`: more components, JSON.
inline std::string BuildingJson(const std::string& name, float x, float z, const std::string& extra = "", float height = 2) {
  // The same size goes to the box, its collider and the obstacle, so the hole in the mesh matches
  // what is seen. The position is raised by half the height to rest the building on the floor: 2 m
  // high puts its centre at y = 1. A non-empty extra must begin with a comma, as it follows the
  // last component directly.
  const std::string size = V(2, height, 2);
  return R"({"name":")" + name + R"(","position":)" + V(x, height / 2, z) + R"(,"components":[
      {"type":"MeshRenderer","fields":{"_shape":{"kind":"box","size":)" + size + R"(}}},
      {"type":"BoxCollider","fields":{"_size":)" + size + R"(}},
      {"type":"Explodeable","fields":{"_minStageForExplode":1,"_fadeDuration":0.5}},
      {"type":"IOElement"},
      {"type":"NavMeshObstacle","fields":{"_size":)" + size + R"(}})" + extra + R"(],
    "children":[{"name":"Piece","active":false,"components":[{"type":"Rigidbody","fields":{"_mass":1}},
      {"type":"BoxCollider","fields":{"_size":[1,1,1]}},{"type":"MeshRenderer","fields":{"_shape":{"kind":"box","size":[1,1,1]}}}]}]})";
}

/// A rival at (x, z) with its power counter, agent and trigger.
inline std::string RivalJson(const std::string& name, float x, float z, float speed = 4) {
  // The body is kinematic and without gravity so that the agent alone moves the rival, and the
  // trigger reports contacts without pushing. The capsule's centre at y = 1 with height 2 makes it
  // stand from the floor up to 2 m.
  return R"({"name":")" + name + R"(","position":)" + V(x, 0, z) + R"(,"components":[
      {"type":"IOSize","fields":{"_color":[1,0,0,1]}},
      {"type":"NavMeshAgent","fields":{"_speed":)" + F(speed) + R"(,"_acceleration":40,"_radius":0.5}},
      {"type":"Rigidbody","fields":{"_isKinematic":true,"_useGravity":false}},
      {"type":"CapsuleCollider","fields":{"_isTrigger":true,"_radius":0.5,"_height":2,"_center":[0,1,0]}},
      {"type":"IOBossMovement"}]})";
}

inline std::string MonsterJson() {
  // Only the first shape starts active. Each shape has its own animator on a child, all pointing
  // to the one Character, and Blow later has to pick among them.
  auto shape = [](int n) {
    return R"({"name":"Shape)" + std::to_string(n) + R"(","active":)" + (n == 1 ? "true" : "false") +
           R"(,"components":[{"type":"Shape","id":"s)" + std::to_string(n) + R"("}],
        "children":[{"name":"Model","components":[{"type":"CharacterAnimator","fields":{"_character":"@glorm"}}]}]})";
  };
  // The monster starts at z = -12, well away from the default rival at z = 8, so they don't meet
  // before a test wants it. The short reincarnation time lets a change of shape fit into a few
  // frames.
  return R"({"name":"Glorm","position":[0,0,-12],"components":[{"type":"Character","id":"glorm"},
      {"type":"Size","fields":{"_minValue":0.3,"_maxValue":3}},{"type":"Increaser"},
      {"type":"Reincarnator","fields":{"_reincarnationTime":0.05,"_reincarnationStages":[
         {"Shape":"@s1","RequiredSize":0.3},{"Shape":"@s2","RequiredSize":1},{"Shape":"@s3","RequiredSize":2}]}},
      {"type":"IOSize","fields":{"_isPlayer":true}},{"type":"IOAttack"}],
    "children":[)" + shape(1) + "," + shape(2) + "," + shape(3) + "]}";
}

// Positions are (x, z) pairs and have to lie on the 40 m square floor, so within 20 m of the
// centre each way.
struct ArenaDesc {
  std::vector<std::pair<float, float>> rivals = {{-8, 8}};
  std::vector<std::pair<float, float>> buildings = {{-8, 0}};
  /// Heights of the buildings in order (2 m where not given).
  std::vector<float> heights = {};
  /// The surface's fields; the default bakes at load.
  std::string surface = R"({"_bakeAtLoad":true,"_tileSize":32,"_carvable":true})";
  // Pasted right after the last scene object, so a non-empty text must begin with a comma.
  std::string extraObjects = "";
};

inline std::string ArenaScene(const ArenaDesc& d) {
  // Names count from 1 (Rival1, B1), as rival(n) and building(n) expect.
  std::string rivals, buildings;
  for (size_t i = 0; i < d.rivals.size(); ++i)
    rivals += (i ? "," : "") + RivalJson("Rival" + std::to_string(i + 1), d.rivals[i].first, d.rivals[i].second);
  for (size_t i = 0; i < d.buildings.size(); ++i)
    buildings += (i ? "," : "") + BuildingJson("B" + std::to_string(i + 1), d.buildings[i].first, d.buildings[i].second, "",
                                               i < d.heights.size() ? d.heights[i] : 2.0f);
  // The floor is 1 m thick with its centre at y = -0.5, so its top is at 0, where rivals stand.
  // The platform refers to "@hub", an id this text doesn't yet hold: Load adds it before loading.
  return R"({"kind":"scene","objects":[
    {"name":"Ground","components":[{"type":"NavMeshSurface","fields":)" + d.surface + R"(}],"children":[
      {"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","fields":{"_size":[40,1,40]}}]}]},
    {"name":"Container","components":[{"type":"GlormContainer","id":"glormc"}],"children":[)" + MonsterJson() + R"(]},
    {"name":"Hub","components":[{"type":"FakeRoadEnd","id":"roadEnd"},
      {"type":"EndReachedRoadHandler","fields":{"_endLevelType":2,"_roadMovement":"@roadEnd"}},
      {"type":"LevelEvents","fields":{"_glormContainer":"@glormc","_endPlatform":"@end"}}]},
    {"name":"Platform","components":[{"type":"EndPlatform","id":"end","fields":{"_ioEnemyContainer":"@rivals","_levelEvents":"@hub"}}]},
    {"name":"Buildings","components":[{"type":"PropsContainer"}],"children":[)" + buildings + R"(]},
    {"name":"Rivals","components":[{"type":"IOEnemyContainer","id":"rivals","fields":{"_glormContainer":"@glormc"}}],
     "children":[)" + rivals + "]}" + d.extraObjects + "]}";
}

struct Arena {
  testkit::WorldFixture fx;
  Recorder events;

  void Load(const ArenaDesc& d = {}) {
    // The 22 below is the exact length of the text searched for, from its brace to its comma, so a
    // change to how LevelEvents is written in ArenaScene must be matched here. The first match is
    // the hub's, since extraObjects come last.
    std::string text = ArenaScene(d);
    // The hub's id, referenced by the platform.
    text.replace(text.find(R"({"type":"LevelEvents",)"), 22, R"({"type":"LevelEvents","id":"hub",)");
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneText("Arena", text, "Arena.json", &error)) << error;
    // Lets work the load began in the background end before the first ticks, so that what a test
    // starts from doesn't depend on thread timing.
    engine::BackgroundTasks::WaitIdle();
    fx.Tick(2);
    container()->Init(glorm());
    // The recorder subscribes after the scene is loaded, so handlers the scene attached earlier
    // run first. That is why FightWon, raised in answer to AllBossDied, is recorded before it.
    events.Listen(hub()->GlormDied, "GlormDied");
    events.Listen(hub()->FightWon, "FightWon");
    events.Listen(rivals()->BossDied, "BossDied");
    events.Listen(rivals()->AllBossDied, "AllBossDied");
  }
  /// The road has ended: the arena starts.
  void Start() { testkit::Get<FakeRoadEnd>(fx, "Hub")->Reach(); }
  /// Grows the monster into its last shape.
  void GrowToLastStage() {
    // Increase takes a difference, so the current size is subtracted: from 0.3 it adds 1.9. The
    // target of 2.2 passes the 2 that the third shape requires and stays under the maximum of 3.
    // The 0.2 s after it leave time for the changes of shape at 0.05 s each.
    glorm()->GetComponent<game::Increaser>()->Increase(2.2f - glorm()->GetComponent<game::Size>()->Value());
    fx.RunFor(0.2f);
  }

  // The accessors search the scene anew on each call, so they need Load first, and a rival can't
  // be fetched this way once it has been removed.
  game::Character* glorm() { return testkit::Get<game::Character>(fx, "Container/Glorm"); }
  game::GlormContainer* container() { return testkit::Get<game::GlormContainer>(fx, "Container"); }
  game::IOSize* glormSize() { return glorm()->GetComponent<game::IOSize>(); }
  game::IOAttack* attack() { return glorm()->GetComponent<game::IOAttack>(); }
  game::LevelEvents* hub() { return testkit::Get<game::LevelEvents>(fx, "Hub"); }
  game::IOEnemyContainer* rivals() { return testkit::Get<game::IOEnemyContainer>(fx, "Rivals"); }
  game::IOBossMovement* rival(int n) { return testkit::Get<game::IOBossMovement>(fx, "Rivals/Rival" + std::to_string(n)); }
  game::Explodeable* building(int n) { return testkit::Get<game::Explodeable>(fx, "Buildings/B" + std::to_string(n)); }
  game::PropsContainer* props() { return testkit::Get<game::PropsContainer>(fx, "Buildings"); }
  /// The blow of the monster's attack animation.
  void Blow() {
    // The search includes inactive shapes, so the one now shown has to be picked out. Returning at
    // the first match lands a single blow; with no active shape nothing happens.
    for (auto* a : glorm()->GetComponentsInChildren<game::CharacterAnimator>(true))
      if (a->gameObject()->activeInHierarchy()) return a->Attack();
  }
};

}  // namespace arenatest
