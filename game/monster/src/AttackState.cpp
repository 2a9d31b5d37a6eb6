#include <game/fight/Character.h>
#include <game/fight/CharacterAnimation.h>
#include <game/fight/IBossPush.h>
#include <game/monster/AttackState.h>
#include <game/monster/Size.h>

namespace game {
namespace {

// Normal punches before each power punch (the counter runs 0..NormalAttacksInRow).
constexpr int NormalAttacksInRow = 3;

}  // namespace

void AttackState::OnEnabled() { ListenToGlorm(true); }

void AttackState::OnDisabled() { ListenToGlorm(false); }

void AttackState::Init(Character* glorm, CharacterAnimation* glormAnimation, Size* size, IBossPush* bossPusher) {
  ListenToGlorm(false);
  _glorm = glorm;
  _glormAnimation = glormAnimation;
  _size = size;
  _bossPusher = bossPusher;
  _attackCounter = 0;
  _fightEntered = false;
  ListenToGlorm(true);
}

void AttackState::ListenToGlorm(bool on) {
  // Listening from Init rather than from Enter: the transition that ends the fight
  // on the same FinishAttacked may run first and exit this state; the push must
  // still happen.
  Character* g = _glorm.get();
  if (!g) return;
  if (on && isActiveAndEnabled())
    g->FinishAttacked.Subscribe(this, &AttackState::OnFinishAttacked);
  else if (!on)
    g->FinishAttacked.Unsubscribe(this, &AttackState::OnFinishAttacked);
}

void AttackState::Enter() {
  State::Enter();
  _fightEntered = true;
}

void AttackState::Attack() {
  CharacterAnimation* animation = _glormAnimation.get();
  if (_bossPusher && _attackCounter < NormalAttacksInRow) {
    if (animation) animation->PlayAttack();
    ++_attackCounter;
  } else {
    _attackCounter = 0;
    if (animation) animation->PlayPowerAttack();
  }
}

void AttackState::OnFinishAttacked() {
  if (!_fightEntered) return;
  IBossPush* pusher = _bossPusher.get();
  Size* size = _size.get();
  if (pusher && size) pusher->Push(size->Fraction());
}

}  // namespace game

using game::AttackState;
ENGINE_REGISTER_COMPONENT(AttackState)
