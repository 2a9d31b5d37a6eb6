/*
 * Runs the end of the fight on the last platform: when the bosses are dead it stops the monster
 * and raises Won. Death stops the monster too, and a revive gives free movement back. Two flags,
 * _won and _stoppedByDeath, decide whether a revive may do so.
 */
#include <game/road/EndPlatform.h>
#include <game/road/MovementSwitcher.h>

#include <engine/core/Fields.h>
#include <game/arena/IOEnemyContainer.h>
#include <game/levels/LevelEvents.h>

namespace game {

void EndPlatform::Fields(engine::FieldVisitor& f) {
  f("_ioEnemyContainer", _ioEnemyContainer)("_movementSwitcher", _movementSwitcher)("_levelEvents", _levelEvents);
}

void EndPlatform::OnEnabled() {
  if (IOEnemyContainer* c = _ioEnemyContainer.get()) c->AllBossDied.Subscribe(this, &EndPlatform::OnAllBossDied);
  if (LevelEvents* e = _levelEvents.get()) {
    e->GlormDied.Subscribe(this, &EndPlatform::OnGlormDied);
    e->GlormRevived.Subscribe(this, &EndPlatform::OnGlormRevived);
  }
}

void EndPlatform::OnDisabled() {
  if (IOEnemyContainer* c = _ioEnemyContainer.get()) c->AllBossDied.Unsubscribe(this, &EndPlatform::OnAllBossDied);
  if (LevelEvents* e = _levelEvents.get()) {
    e->GlormDied.Unsubscribe(this, &EndPlatform::OnGlormDied);
    e->GlormRevived.Unsubscribe(this, &EndPlatform::OnGlormRevived);
  }
}

void EndPlatform::OnAllBossDied() {
  // Set before Won is raised, so listeners already run with the win recorded and a revive from
  // then on can't restart movement.
  _won = true;
  if (MovementSwitcher* s = _movementSwitcher.get()) s->DisableMovement();
  Won.Raise();
}

void EndPlatform::OnGlormDied() {
  if (MovementSwitcher* s = _movementSwitcher.get()) s->DisableMovement();
  _stoppedByDeath = true;
}

void EndPlatform::OnGlormRevived() {
  // A revive bought with a video must not leave the monster frozen on the platform.
  if (!_stoppedByDeath || _won) return;
  // Cleared so that one death allows one restart; a second revive event without a new death does
  // nothing.
  _stoppedByDeath = false;
  if (MovementSwitcher* s = _movementSwitcher.get()) s->EnableFreeMovement();
}

}  // namespace game

using game::EndPlatform;
ENGINE_REGISTER_COMPONENT(EndPlatform)
