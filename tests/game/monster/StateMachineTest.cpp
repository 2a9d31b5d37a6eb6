/*
 * Puts the monster's state machine into a small scene and checks which state is active after road
 * events, fights, taps and drags. A Machine loads the scene with a chosen first state and a string
 * of transition components. States and transitions must then be given their fighter, road mover or
 * body, and the first tick enters the first state; gestures before that tick are dropped. Road
 * triggers come from raising the fake mover's events, fight triggers from calls on the two
 * characters.
 */
#include "MonsterRig.h"

#include <game/fight/Character.h>
#include <game/fight/CharacterAnimation.h>
#include <game/monster/AttackState.h>
#include <game/monster/EndFightTransition.h>
#include <game/monster/EndMoveTransition.h>
#include <game/monster/GlormStateMachine.h>
#include <game/monster/IdleState.h>
#include <game/monster/MoveState.h>
#include <game/monster/ReviveTransition.h>
#include <game/monster/SplittedRoadEndTransition.h>
#include <game/monster/SplittedRoadStartTransition.h>
#include <game/monster/StartMoveTransition.h>

#include <engine/core/Transform.h>

using monstertest::FakeRoadMover;
using monstertest::Get;
using monstertest::PusherProbe;
using monstertest::Played;
using Steps = std::vector<std::string>;

namespace {

// The monster's container with its three states, a state machine and the given
// transitions (JSON components), beside a road mover, the monster (fighter,
// animation, size) and a boss pusher.
struct Machine {
  testkit::WorldFixture fx;
  game::GlormStateMachine* machine;
  game::IdleState* idle;
  game::MoveState* move;
  game::AttackState* attack;
  FakeRoadMover* road;
  game::Character* glorm;
  game::Character* boss;
  game::CharacterAnimation* animation;
  engine::Animator* animator;
  PusherProbe* pusher;
  engine::Transform* body;

  // `transitions` is pasted straight after the state machine in the component list, so each entry
  // must begin with its own comma, and an empty string adds none. `firstState` is a component id
  // such as Idle. The animator controller is written ahead of the scene because the Glorm's
  // Animator names it.
  Machine(const std::string& firstState, const std::string& transitions) {
    monstertest::WriteFighterController(fx);
    monstertest::LoadScene(fx, R"({"kind":"scene","objects":[
      {"name":"Container","components":[
         {"type":"IdleState","id":"Idle"},{"type":"MoveState","id":"Move","fields":{"_offsetBorder":0.5}},
         {"type":"AttackState","id":"Attack"},
         {"type":"GlormStateMachine","fields":{"_firstState":"@)" + firstState + R"("}})" + transitions + R"(]},
      {"name":"Road","components":[{"type":"FakeRoadMover"}]},
      {"name":"Glorm","scale":[1.5,1.5,1.5],"components":[
         {"type":"Character","fields":{"_maxHealth":100,"_damage":10}},{"type":"CharacterAnimation"},
         {"type":"Animator","fields":{"_controller":"animators/Fighter"}},{"type":"Size","fields":{"_maxValue":3}}],
       "children":[{"name":"Body","position":[0,1,2],"rotation":[0,30,0]}]},
      {"name":"Boss","components":[{"type":"Character","fields":{"_maxHealth":10}},{"type":"PusherProbe"}]}]})");
    machine = Get<game::GlormStateMachine>(fx, "Container");
    idle = Get<game::IdleState>(fx, "Container");
    move = Get<game::MoveState>(fx, "Container");
    attack = Get<game::AttackState>(fx, "Container");
    road = Get<FakeRoadMover>(fx, "Road");
    glorm = Get<game::Character>(fx, "Glorm");
    boss = Get<game::Character>(fx, "Boss");
    animation = Get<game::CharacterAnimation>(fx, "Glorm");
    animator = Get<engine::Animator>(fx, "Glorm");
    pusher = Get<PusherProbe>(fx, "Boss");
    body = monstertest::Find(fx, "Glorm/Body")->transform();
    animation->SetAnimator(animator);
    glorm->Init(boss);
    boss->Init(glorm);
  }

  /// What the monster's setup does when the monster is spawned.
  void SetUp(bool withBoss = true) {
    if (withBoss) {
      attack->Init(glorm, animation, Get<game::Size>(fx, "Glorm"), pusher);
      for (auto* t : machine->GetComponents<game::FighterTransition>()) t->Init(glorm);
    }
    move->Init(body);
    for (auto* t : machine->GetComponents<game::RoadTransition>()) t->Init(road);
  }
  /// A tap, then what the monster's animator played in that frame.
  std::string Tap() {
    // The animator is read right after the frame of the tap; the extra 0.1 seconds only put time
    // between this tap and the next. A frame without a punch reads as "-".
    machine->Attack();
    fx.Tick();
    std::string played = Played(animator);
    fx.RunFor(0.1f);
    return played;
  }
  const char* Current() const {
    game::State* s = machine->currentState();
    return s == idle ? "Idle" : s == move ? "Move" : s == attack ? "Attack" : "none";
  }
};

// For StartMoveTransition, Idle and Move this gives a component with _from "@Idle" and _to
// "@Move". The leading comma is included, so results can be joined with + and handed to Machine.
std::string TransitionJson(const char* type, const char* from, const char* to) {
  return std::string(R"(,{"type":")") + type + R"(","fields":{"_from":"@)" + from + R"(","_to":"@)" + to + R"("}})";
}

}  // namespace

// Each row runs twice on a fresh machine. Started in `from`, the trigger must switch to `to`;
// started in `other`, it must change nothing. `other` differs from `to` in each row, because a
// machine that starts in `to` would look the same whether the trigger was dropped or obeyed.
TEST(GlormStateMachine, EachTransitionSwitchesOnItsTriggerOnlyFromItsFromState) {
  struct Case {
    const char* transition;
    const char* from;
    const char* to;
    const char* other;  // a state from which the trigger must be dropped
    std::function<void(Machine&)> trigger;
  } cases[] = {
      {"StartMoveTransition", "Idle", "Move", "Attack", [](Machine& m) { m.road->Moving.Raise(); }},
      {"EndMoveTransition", "Move", "Attack", "Idle", [](Machine& m) { m.road->EndReached.Raise(); }},
      {"SplittedRoadStartTransition", "Move", "Idle", "Attack",
       [](Machine& m) { m.road->SplitPartOfRoadStarted.Raise(); }},
      {"SplittedRoadEndTransition", "Idle", "Move", "Attack",
       [](Machine& m) { m.road->SplitPartOfRoadEnded.Raise(); }},
      {"EndFightTransition", "Attack", "Idle", "Move", [](Machine& m) {
         m.boss->TakeDamage(m.boss->MaxHealth());
         m.glorm->Attack();  // the finishing blow
       }},
      {"EndFightTransition", "Attack", "Idle", "Move", [](Machine& m) { m.glorm->TakeDamage(100); }},
      {"ReviveTransition", "Idle", "Attack", "Move", [](Machine& m) { m.glorm->Revive(); }},
  };
  for (const Case& c : cases) {
    for (bool fromActive : {true, false}) {
      Machine m(fromActive ? c.from : c.other, TransitionJson(c.transition, c.from, c.to));
      m.SetUp();
      m.fx.Tick();
      c.trigger(m);
      EXPECT_STREQ(m.Current(), fromActive ? c.to : c.other) << c.transition << " from " << c.from;
      // The bools add up as integers. A sum of 1 shows that the old state was really left, which
      // Current alone would not tell.
      EXPECT_EQ(m.idle->IsActive() + m.move->IsActive() + m.attack->IsActive(), 1) << c.transition;
    }
  }
}

// The set-up runs twice and each transition is switched off and on again, all before the first
// tick. The events must still be heard afterwards, one step per event: Idle to Move, then Move to
// Attack.
TEST(GlormStateMachine, TransitionsKeepListeningAcrossADisableAndSwitchOnce) {
  Machine m("Idle", TransitionJson("StartMoveTransition", "Idle", "Move") +
                        TransitionJson("EndMoveTransition", "Move", "Attack"));
  m.SetUp();
  m.SetUp();
  for (auto* t : m.machine->GetComponents<game::Transition>()) {
    t->SetEnabled(false);
    t->SetEnabled(true);
  }
  m.fx.Tick();
  m.road->Moving.Raise();
  EXPECT_STREQ(m.Current(), "Move");
  m.road->EndReached.Raise();
  EXPECT_STREQ(m.Current(), "Attack");
  m.road->Moving.Raise();
  EXPECT_STREQ(m.Current(), "Attack") << "dropped outside its from-state";
}

TEST(GlormStateMachine, DragsShiftTheBodyWithinTheRoadOnlyInTheMoveState) {
  Machine m("Move", "");
  m.SetUp();
  m.machine->Move(1.0f);
  EXPECT_FLOAT_EQ(m.body->localPosition().x, 0.0f) << "gestures before the first state are dropped";
  m.fx.Tick();
  // Half the width of 4 plus the _offsetBorder of 0.5 allows 2.5 to either side, so a wanted 10
  // stops at 2.5. The argument is a position, not a step: 1.25 lands on 1.25 although the body was
  // at -2.5 before.
  m.move->SetRoadWidth(4);
  struct Case {
    float wanted, x;
  } cases[] = {{10, 2.5f}, {-10, -2.5f}, {1.25f, 1.25f}};
  for (auto c : cases) {
    m.machine->Move(c.wanted);
    EXPECT_FLOAT_EQ(m.body->localPosition().x, c.x) << c.wanted;
    EXPECT_FLOAT_EQ(m.body->localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(m.body->localPosition().z, 2.0f);
    // The body starts turned by 30 degrees, so an angle of zero means the drag straightened it.
    EXPECT_NEAR(engine::Quaternion::Angle(m.body->localRotation(), engine::Quaternion::identity()), 0, 1e-3f);
  }
  EXPECT_EQ(m.Tap(), "-") << "a tap while moving is no punch";

  // The last row left the body at 1.25; a drag that got through in either state would move it to
  // -1.
  for (game::State* s : {static_cast<game::State*>(m.idle), static_cast<game::State*>(m.attack)}) {
    m.machine->SwitchState(s);
    m.machine->Move(-1.0f);
    EXPECT_FLOAT_EQ(m.body->localPosition().x, 1.25f);
  }
  m.machine->SwitchState(m.idle);
  EXPECT_EQ(m.Tap(), "-") << "a tap while idle is no punch";
}

// The attack state is initialised directly, which lets the second pass leave the pusher out. With
// a pusher the fourth tap is the power punch and the count starts over, so taps five to seven are
// normal again.
TEST(AttackState, TapsGiveThreePunchesThenAPowerPunchWithABossPusherAndOnlyPowerPunchesWithout) {
  for (bool withPusher : {true, false}) {
    Machine m("Attack", "");
    m.attack->Init(m.glorm, m.animation, Get<game::Size>(m.fx, "Glorm"), withPusher ? m.pusher : nullptr);
    m.fx.Tick();
    Steps played;
    for (int i = 0; i < 7; ++i) played.push_back(m.Tap());
    const std::string n = "Attack", p = "PowerAttack";
    EXPECT_EQ(played, withPusher ? (Steps{n, n, n, p, n, n, n}) : (Steps{p, p, p, p, p, p, p}));
  }
}

TEST(AttackState, TheFinishingBlowLaunchesTheBossBySizeAndEndsTheFight) {
  Machine m("Attack", TransitionJson("EndFightTransition", "Attack", "Idle"));
  // The transition hears FinishAttacked first and leaves the attack state within
  // the same event; the push must still happen.
  for (auto* t : m.machine->GetComponents<game::FighterTransition>()) t->Init(m.glorm);
  // SetUp initialises the attack state before the fight transitions; the calls are written out
  // here to get the opposite order of listeners.
  m.attack->Init(m.glorm, m.animation, Get<game::Size>(m.fx, "Glorm"), m.pusher);
  m.fx.Tick();
  // The monster's damage of 10 equals the boss's health, so one attack is enough. The push waits
  // for the attack after it.
  m.glorm->Attack();  // boss down
  EXPECT_TRUE(m.pusher->pushes.empty());
  m.glorm->Attack();  // the finish
  EXPECT_EQ(m.pusher->pushes, (std::vector<float>{0.5f})) << "size 1.5 of at most 3";
  EXPECT_STREQ(m.Current(), "Idle");
  m.glorm->Attack();
  EXPECT_EQ(m.pusher->pushes.size(), 1u);
}
