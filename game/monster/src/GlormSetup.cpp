/*
 * Wires a spawned monster to the rest of the level. It listens to three containers: the road's
 * event starts the mover, the boss's event only stores the boss, and the monster's event does the
 * main work, passing the monster, the boss and the road mover to movement, animation, money
 * collector and state machine. The boss therefore has to be announced before the monster, because
 * OnGlormInitialized reads the stored boss once and does not run again when one arrives later.
 */
#include <game/fight/Character.h>
#include <game/fight/CharacterContainer.h>
#include <game/fight/IBossPush.h>
#include <game/levels/EndReachedRoadHandler.h>
#include <game/monster/AttackState.h>
#include <game/monster/BodyContracts.h>
#include <game/monster/FighterTransition.h>
#include <game/monster/GlormAnimation.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/GlormMovement.h>
#include <game/monster/GlormSetup.h>
#include <game/monster/GlormStateMachine.h>
#include <game/monster/IRoadContainer.h>
#include <game/monster/IRoadMover.h>
#include <game/monster/MoveState.h>
#include <game/monster/RoadTransition.h>
#include <game/monster/Size.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>

namespace game {

void GlormSetup::Fields(engine::FieldVisitor& f) {
  f("_moneyOnLevel", _moneyOnLevel)("_endReachedRoadHandler", _endReachedRoadHandler)("_roadMovement", _roadMovement)(
      "_roadContainer", _roadContainer)("_glormContainer", _glormContainer)("_glormMovement", _glormMovement)(
      "_bossPusher", _bossPusher)("_bossContainer", _bossContainer);
}

void GlormSetup::OnEnabled() {
  if (IRoadContainer* road = _roadContainer.get()) road->roadInitialized().Subscribe(this, &GlormSetup::OnRoadInitialized);
  if (GlormContainer* c = _glormContainer.get()) c->CharacterInitialized.Subscribe(this, &GlormSetup::OnGlormInitialized);
  if (CharacterContainer* c = _bossContainer.get()) c->CharacterInitialized.Subscribe(this, &GlormSetup::OnBossInitialized);
}

void GlormSetup::OnDisabled() {
  if (IRoadContainer* road = _roadContainer.get())
    road->roadInitialized().Unsubscribe(this, &GlormSetup::OnRoadInitialized);
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &GlormSetup::OnGlormInitialized);
  if (CharacterContainer* c = _bossContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &GlormSetup::OnBossInitialized);
}

void GlormSetup::OnRoadInitialized() {
  IRoadMover* mover = _roadMovement.get();
  if (!mover) {
    // Without a mover the road still exists but nothing moves it, so the missing reference is
    // reported rather than passed over.
    engine::Log::Error(gameObject()->path() + ": GlormSetup has no _roadMovement; the spawned road is not driven");
    return;
  }
  mover->Init(_roadContainer->road());
}

// Only stored: a monster that is already set up is not given this boss.
void GlormSetup::OnBossInitialized(Character* boss) { _boss = boss; }

// The monster must not be null, as its components are read without a check.
void GlormSetup::OnGlormInitialized(Character* glorm) {
  _glorm = glorm;
  Character* enemy = _boss.get();
  GlormMovement* free = _glormMovement.get();
  if (free) free->Init(glorm);

  GlormAnimation* animation = glorm->GetComponent<GlormAnimation>();
  // Animation gets both movers, the one for the road and the free one; either may be null here.
  if (animation) animation->SetMovement(_roadMovement.get(), free);
  else engine::Log::Warning(glorm->gameObject()->path() + ": the monster has no GlormAnimation");

  const EndReachedRoadHandler* end = _endReachedRoadHandler.get();
  // A level that ends in a bonus puts the animation in bonus mode and does not make the boss the
  // monster's opponent. With neither a bonus nor a boss, both steps are left out.
  if (end && end->isEndBonus()) {
    if (animation) animation->TurnOnIsBonus();
  } else if (enemy) {
    glorm->Init(enemy);
    if (animation) animation->Init(enemy);
  }

  // Collectors sit below the monster, and each new monster brings its own, so the level's money
  // counter is handed over on every spawn.
  if (auto* collector = glorm->GetComponentInChildren<IMoneyCollector>(true)) collector->Init(_moneyOnLevel.get());
  SetupStateMachine(*glorm, enemy != nullptr);
}

// Gives the states and transitions the objects they work on. Until this has run, MoveState has no
// body to move and the road transitions have no mover to listen to.
void GlormSetup::SetupStateMachine(Character& glorm, bool withBoss) {
  GlormContainer* container = _glormContainer.get();
  GlormStateMachine* machine = container ? container->StateMachine() : nullptr;
  if (!machine) {
    engine::Log::Error(gameObject()->path() + ": the monster container has no state machine; input does nothing");
    return;
  }
  // States and transitions sit on the machine's object (or below it, for tidier scenes).
  engine::GameObject* states = machine->gameObject();
  // Attack and fighter transitions are left without a monster when there is no boss, since there
  // is nobody to fight.
  if (withBoss) {
    if (AttackState* attack = states->GetComponentInChildren<AttackState>(true))
      attack->Init(&glorm, glorm.GetComponent<GlormAnimation>(), glorm.GetComponent<Size>(), _bossPusher.get());
    for (FighterTransition* t : states->GetComponentsInChildren<FighterTransition>(true)) t->Init(&glorm);
  }
  // The container cannot be null at this point, because the machine was obtained from it.
  if (MoveState* move = states->GetComponentInChildren<MoveState>(true)) move->Init(container->GlormTransform());
  // Comes last on purpose of order: RoadTransition::Init may switch the state at once if its
  // trigger has already happened, and by now the states have what they need.
  for (RoadTransition* t : states->GetComponentsInChildren<RoadTransition>(true)) t->Init(_roadMovement.get());
}

}  // namespace game

using game::GlormSetup;
ENGINE_REGISTER_COMPONENT(GlormSetup)
