/*
 * Settles what happens when the monster touches a rival. Meet compares both counters: a weaker
 * monster is struck at once, while a stronger one queues the rival and starts its attack
 * animation. The queued rival is hit later, when one of the animators raises TryAttack. The
 * animators are collected when the platform starts, so no strike lands before that.
 */
#include <game/arena/IOAttack.h>
#include <game/arena/IOBossMovement.h>
#include <game/arena/IOElement.h>
#include <game/arena/IOSize.h>

#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/physics/Collider.h>
#include <game/fight/Character.h>
#include <game/fight/CharacterAnimation.h>
#include <game/fight/CharacterAnimator.h>
#include <game/levels/LevelEvents.h>
#include <game/monster/Reincarnator.h>

#include <algorithm>

namespace game {

void IOAttack::OnCreated() {
  _reincarnator = GetComponent<Reincarnator>();
  _levelEvents = engine::FindObjectOfType<LevelEvents>();
}

void IOAttack::OnEnabled() {
  if (LevelEvents* e = _levelEvents.get()) e->IOPlatformStarted.Subscribe(this, &IOAttack::OnIOPlatformStarted);
}

void IOAttack::OnDisabled() {
  if (LevelEvents* e = _levelEvents.get()) e->IOPlatformStarted.Unsubscribe(this, &IOAttack::OnIOPlatformStarted);
  ListenToAnimators(false);
}

void IOAttack::ListenToAnimators(bool on) {
  // Animators destroyed since they were collected read as null and are passed over.
  for (auto& ref : _animators) {
    CharacterAnimator* a = ref.get();
    if (!a) continue;
    if (on) a->TryAttack.Subscribe(this, &IOAttack::OnTryAttack);
    else a->TryAttack.Unsubscribe(this, &IOAttack::OnTryAttack);
  }
}

void IOAttack::OnIOPlatformStarted() {
  // Unsubscribes through the old list before clearing it, as a later platform start would
  // otherwise leave subscriptions nobody can remove.
  ListenToAnimators(false);
  _animators.clear();
  // Every shape's model, the hidden ones included: the monster may reincarnate on the platform.
  for (CharacterAnimator* a : GetComponentsInChildren<CharacterAnimator>(true)) _animators.emplace_back(a);
  _animation = GetComponent<CharacterAnimation>();
  _selfCharacter = GetComponent<Character>();
  _selfIoSize = GetComponent<IOSize>();
  ListenToAnimators(true);
}

void IOAttack::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  if (IOBossMovement* rival = other->gameObject()->GetComponentInParent<IOBossMovement>()) Meet(rival);
}

// The monster wins only at its last stage, with a counter of its own that is not below the
// rival's: 7 against 7 wins, 6 against 7 loses. A rival without a counter loses to a last-stage
// monster.
void IOAttack::Meet(IOBossMovement* rival) {
  if (!rival || rival->IsDead()) return;
  const IOSize* theirs = rival->IOSize();
  // The cached references are empty until the platform starts, hence the direct lookup.
  const IOSize* mine = _selfIoSize ? _selfIoSize.get() : GetComponent<IOSize>();
  const Reincarnator* r = _reincarnator.get();
  const bool lastStage = r && r->CurrentStage() == r->MaxStage();
  if (!lastStage || !mine || (theirs && mine->Value() < theirs->Value())) {
    rival->Attack();
    Character* self = _selfCharacter ? _selfCharacter.get() : GetComponent<Character>();
    // The hub reports the death when the fighter is stunned.
    if (self) self->TakeDamage(RivalStrikeDamage);
    return;
  }
  // The trigger can fire again before the blow lands; queuing the same rival twice would spend a
  // later attack on it.
  const bool queued = std::any_of(_attackedBoss.begin(), _attackedBoss.end(), [&](const auto& q) { return q.get() == rival; });
  if (queued) return;
  _attackedBoss.emplace_back(rival);
  if (CharacterAnimation* a = _animation ? _animation.get() : GetComponent<CharacterAnimation>()) a->PlayAttack();
}

void IOAttack::OnTryAttack() {
  // Growth comes with each TryAttack, whether or not a rival is queued.
  if (IOSize* size = _selfIoSize.get()) size->Increase(IOElement::DefaultIncrease);
  for (auto& ref : _animators) {
    CharacterAnimator* a = ref.get();
    // Only the shape now shown plays the attack; the hidden shapes' animators are inactive.
    if (a && a->gameObject()->activeInHierarchy()) {
      a->StartAttack();
      break;
    }
  }
  // Rivals that died meanwhile (their references cleared) are skipped.
  while (!_attackedBoss.empty()) {
    IOBossMovement* rival = _attackedBoss.front().get();
    _attackedBoss.pop_front();
    // One attack fells at most one living rival, in the order they were met. The others wait for
    // the next TryAttack.
    if (rival && !rival->IsDead()) {
      rival->TakeDamage();
      break;
    }
  }
}

}  // namespace game

using game::IOAttack;
ENGINE_REGISTER_COMPONENT(IOAttack)
