/*
 * Builds a complete monster level out of JSON and spawns the monster in it, ready for a test to
 * drive. The options shape two texts, the monster template and the scene, and the constructor
 * writes the first, loads the second, prepares the boss and then spawns the monster into its
 * container. The remaining helpers reach into that spawned monster by shape number or component.
 * Object pointers kept in the rig belong to the world inside it and are valid only while that
 * scene lives.
 */
#pragma once
// A level's monster side as a designer sets it up: the monster template (a Glorm over
// three shapes, each with its footprint box, shape collider and animated model), the
// monster container with its state machine, the monster's set-up, a boss, and probes for
// the road, the coins and the arena power.
#include "BodyFakes.h"

#include <engine/anim/Animator.h>
#include <engine/core/Assets.h>
#include <engine/core/Resources.h>
#include <game/fight/Character.h>
#include <game/fight/CharacterContainer.h>
#include <game/fight/CharacterSpawner.h>
#include <game/monster/Glorm.h>
#include <game/monster/GlormAnimation.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/GlormStateMachine.h>
#include <game/monster/Increaser.h>
#include <game/monster/Reincarnator.h>
#include <game/monster/Shape.h>
#include <game/monster/Size.h>

namespace monstertest {

// The defaults give a monster at its first stage with a boss wired up and no free movement.
struct BodyOptions {
  float startSize = 0.5f;
  int endLevelType = 0;  // 0 Default, 1 Bonus
  bool withBoss = true;
  bool withFreeMovement = false;
  bool freeMovementEnabled = true;
  // Pasted as raw text between the last fixed field and the closing brace, right after a comma. It
  // must therefore hold at least one JSON member and no trailing comma.
  std::string glormFields = R"("_id":"glorm-1")";
};

// The number ties the parts together: for 2 the object is Shape2, its component id is s2 and its
// animator is a2. Width becomes the box's x and length its z, both before scaling. The references
// to inc, coins and glorm are resolved by the surrounding template, so the text is of no use
// outside it.
inline std::string ShapeJson(int n, float scale, float width, float length, bool active) {
  const std::string i = std::to_string(n);
  return R"({"name":"Shape)" + i + R"(","active":)" + (active ? "true" : "false") + R"(,"scale":[)" +
         std::to_string(scale) + "," + std::to_string(scale) + "," + std::to_string(scale) + R"(],"components":[
      {"type":"Shape","id":"s)" + i + R"(","fields":{"_characterAnimator":"@a)" + i + R"("}},
      {"type":"BoxCollider","fields":{"_size":[)" + std::to_string(width) + ",1," + std::to_string(length) + R"(]}},
      {"type":"ShapeCollider","fields":{"_increaser":"@inc","_moneyCollector":"@coins"}}],
    "children":[{"name":"Model","components":[{"type":"CharacterAnimator","id":"a)" + i + R"(","fields":{"_character":"@glorm"}},
      {"type":"Animator","fields":{"_controller":"animators/Fighter"}}]}]})";
}

// The root's scale carries the starting size, and the stages begin at 0.3, 1 and 2, so the default
// 0.5 starts at stage 1. Only Shape1 is active to match; a larger startSize does not change that
// here. The three footprints differ on purpose, 1 by 2, 1.5 by 3 and 4 by 6, with the second shape
// scaled by 2, so a collider fitted to the wrong shape gives a different number. GlormCollider
// starts switched off.
inline std::string GlormTemplate(const BodyOptions& o) {
  return R"({"kind":"template","root":{"name":"Glorm","scale":[)" + std::to_string(o.startSize) + "," +
         std::to_string(o.startSize) + "," + std::to_string(o.startSize) + R"(],"components":[
      {"type":"Glorm","id":"glorm","fields":{"_name":"Glorm","_maxHealth":100,"_damage":10,)" + o.glormFields + R"(}},
      {"type":"Size","fields":{"_minValue":0.3,"_maxValue":3}},
      {"type":"Increaser","id":"inc"},
      {"type":"Reincarnator","fields":{"_reincarnationTime":0.5,"_reincarnationStages":[
         {"Shape":"@s1","RequiredSize":0.3},{"Shape":"@s2","RequiredSize":1},{"Shape":"@s3","RequiredSize":2}]}},
      {"type":"GlormAnimation"},
      {"type":"Rigidbody","fields":{"_isKinematic":true,"_useGravity":false}},
      {"type":"CapsuleCollider","fields":{"_direction":2}},{"type":"GlormCollider","enabled":false},
      {"type":"MoneyCollectorProbe","id":"coins"},{"type":"ArenaPowerProbe"}],
    "children":[)" + ShapeJson(1, 1, 1, 2, true) + "," + ShapeJson(2, 2, 1.5f, 3, false) + "," +
         ShapeJson(3, 1, 4, 6, false) + "]}}";
}

struct BodyRig {
  testkit::WorldFixture fx;
  game::Glorm* glorm = nullptr;
  game::Character* boss = nullptr;
  RoadMoverProbe* mover = nullptr;
  RoadContainerProbe* roads = nullptr;
  game::GlormStateMachine* machine = nullptr;
  game::GlormContainer* container = nullptr;

  explicit BodyRig(const BodyOptions& o = {}) {
    // The models in the template name animators/Fighter, so the controller is written before the
    // monster is loaded.
    WriteFighterController(fx);
    fx.content().Write("templates/Glorm.json", GlormTemplate(o));
    // Optional links are left out altogether when not wanted. The objects they would point at stay
    // in the scene in either case, so withBoss set to false removes only the link from the set-up,
    // not the boss.
    std::string setup = R"("_moneyOnLevel":"@money","_endReachedRoadHandler":"@handler","_roadMovement":"@mover",
        "_roadContainer":"@roads","_glormContainer":"@container","_bossPusher":"@pusher")";
    if (o.withBoss) setup += R"(,"_bossContainer":"@bossContainer")";
    if (o.withFreeMovement) setup += R"(,"_glormMovement":"@free")";
    // The monster's container sits under the road mover, so moving the mover carries the monster
    // along. The state machine starts in Idle and has one way forward, from Idle to Move and from
    // Move to Attack.
    LoadScene(fx, R"({"kind":"scene","objects":[
      {"name":"Mover","components":[{"type":"RoadMoverProbe","id":"mover"}],"children":[
        {"name":"Container","components":[
           {"type":"GlormContainer","id":"container","fields":{"_glormStateMachine":"@machine"}},
           {"type":"GlormStateMachine","id":"machine","fields":{"_firstState":"@Idle"}},
           {"type":"IdleState","id":"Idle"},{"type":"MoveState","id":"Move"},{"type":"AttackState","id":"Attack"},
           {"type":"StartMoveTransition","fields":{"_from":"@Idle","_to":"@Move"}},
           {"type":"EndMoveTransition","fields":{"_from":"@Move","_to":"@Attack"}}]}]},
      {"name":"Roads","components":[{"type":"RoadContainerProbe","id":"roads"}]},
      {"name":"Handler","components":[{"type":"EndReachedRoadHandler","id":"handler","fields":{"_endLevelType":)" +
                      std::to_string(o.endLevelType) + R"(}}]},
      {"name":"Money","components":[{"type":"LevelMoneyProbe","id":"money"}]},
      {"name":"Pusher","components":[{"type":"PusherProbe","id":"pusher"}]},
      {"name":"Free","components":[{"type":"Rigidbody","fields":{"_isKinematic":true,"_useGravity":false}},
        {"type":"FixedJoint"},{"type":"GlormMovement","id":"free","enabled":)" + (o.freeMovementEnabled ? "true" : "false") + R"(,
         "fields":{"_speed":2,"_addingSpeedOnReincarnate":0.5}}]},
      {"name":"Reviver","components":[{"type":"GlormReviver","fields":{"_glormContainer":"@container"}}]},
      {"name":"BossContainer","components":[{"type":"CharacterContainer","id":"bossContainer"}],
       "children":[{"name":"Boss","components":[{"type":"Character","fields":{"_maxHealth":100}}]}]},
      {"name":"Spawner","components":[{"type":"CharacterSpawner","fields":{"_container":"@container"}}]},
      {"name":"Setup","components":[{"type":"GlormSetup","fields":{)" + setup + "}}]}]}");
    mover = Get<RoadMoverProbe>(fx, "Mover");
    roads = Get<RoadContainerProbe>(fx, "Roads");
    container = Get<game::GlormContainer>(fx, "Mover/Container");
    machine = Get<game::GlormStateMachine>(fx, "Mover/Container");
    boss = Get<game::Character>(fx, "BossContainer/Boss");
    fx.Tick();
    // The level spawns the boss before the monster.
    Get<game::CharacterContainer>(fx, "BossContainer")->Init(boss);
    // The spawner's _container is the monster's container, which is why the new monster is picked
    // up from there on the next line.
    Get<game::CharacterSpawner>(fx, "Spawner")->Spawn(engine::Resources::LoadAt<engine::Template>("templates/Glorm"));
    // The container hands out a plain Character; the cast would give null if the template's root
    // were not a Glorm.
    glorm = dynamic_cast<game::Glorm*>(container->character());
    fx.Tick();
  }

  // Shapes are looked up by name among the monster's children. Numbers run from 1 to 3, the same
  // as the stages.
  game::Shape* ShapeAt(int n) const {
    return glorm->transform()->Find("Shape" + std::to_string(n))->gameObject()->GetComponent<game::Shape>();
  }
  engine::Animator* AnimatorOf(int n) const { return ShapeAt(n)->Animator(); }
  game::Size* size() const { return glorm->GetComponent<game::Size>(); }
  game::Reincarnator* reincarnator() const { return glorm->GetComponent<game::Reincarnator>(); }
  /// Grows to `value` and waits for the reincarnation to finish.
  void GrowTo(float value) {
    // Increase takes a difference, not a target: going from 0.5 to 1.2 passes 0.7. A smaller
    // target would pass a negative amount.
    glorm->GetComponent<game::Increaser>()->Increase(value - size()->Value());
    // Longer than the template's _reincarnationTime of 0.5 s, so the new shape is settled when the
    // call returns.
    fx.RunFor(0.6f);
  }
};

}  // namespace monstertest
