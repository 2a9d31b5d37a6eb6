/*
 * Feeds the monster's movement into the animator of its current body shape. Events from the road
 * mover and from free movement drive the moving flag, and each Reincarnated event swaps the target
 * animator and hands it the remembered flag. The movers are listened to only while the component
 * is enabled, though SetMovement may replace them at any time.
 */
#include <game/monster/AnimatorGlormController.h>
#include <game/monster/GlormAnimation.h>
#include <game/monster/GlormMovement.h>
#include <game/monster/IRoadMovementEvents.h>
#include <game/monster/Reincarnator.h>
#include <game/monster/Shape.h>

#include <engine/anim/Animator.h>
#include <engine/core/GameObject.h>

namespace game {

namespace Params = AnimatorGlormController::Params;

void GlormAnimation::OnAwake() { _reincarnator = GetComponent<Reincarnator>(); }

void GlormAnimation::Enable() {
  // The reincarnator also announces its starting shape on its first frame, so the first animator
  // arrives by the same path as later ones.
  if (Reincarnator* r = _reincarnator.get()) r->Reincarnated.Subscribe(this, &GlormAnimation::OnReincarnated);
  // Movers given before a disable are followed again.
  ListenToMovers(true);
}

void GlormAnimation::Disable() {
  if (Reincarnator* r = _reincarnator.get()) r->Reincarnated.Unsubscribe(this, &GlormAnimation::OnReincarnated);
  ListenToMovers(false);
}

// Unhooks the old movers before the references change, since afterwards they could no longer be
// reached to unsubscribe. A null `glormMovement` keeps the previous one, while a null
// `roadMovement` clears the road.
void GlormAnimation::SetMovement(IRoadMovementEvents* roadMovement, GlormMovement* glormMovement) {
  ListenToMovers(false);
  _roadMovement = roadMovement;
  if (glormMovement) _glormMovement = glormMovement;
  if (isActiveAndEnabled()) ListenToMovers(true);
}

void GlormAnimation::ListenToMovers(bool on) {
  if (IRoadMovementEvents* road = _roadMovement.get()) {
    if (on) {
      road->moving().Subscribe(this, &GlormAnimation::OnMoving);
      road->endReached().Subscribe(this, &GlormAnimation::OnEndReached);
    } else {
      road->moving().Unsubscribe(this, &GlormAnimation::OnMoving);
      road->endReached().Unsubscribe(this, &GlormAnimation::OnEndReached);
    }
  }
  if (GlormMovement* free = _glormMovement.get()) {
    if (on) {
      free->Moving.Subscribe(this, &GlormAnimation::OnMoving);
      free->Stopped.Subscribe(this, &GlormAnimation::OnStopped);
    } else {
      free->Moving.Unsubscribe(this, &GlormAnimation::OnMoving);
      free->Stopped.Unsubscribe(this, &GlormAnimation::OnStopped);
    }
  }
}

void GlormAnimation::SetIsMoving(bool isMoving) {
  // Stored even when there is no animator yet, so OnReincarnated can apply it to the next shape.
  _isMoving = isMoving;
  if (engine::Animator* a = _currentAnimator.get()) a->SetBool(Params::IsMoving, isMoving);
}

void GlormAnimation::OnEndReached() {
  SetIsMoving(false);
  if (engine::Animator* a = _currentAnimator.get()) a->SetBool(Params::IsBonus, _isBonus);
}

void GlormAnimation::OnReincarnated(Shape* shape) {
  _currentAnimator = shape ? shape->Animator() : nullptr;
  // Each shape's animator keeps its own parameters; without this, a monster that changes shape
  // mid-run would not be told it is moving until the next mover event.
  if (engine::Animator* a = _currentAnimator.get()) a->SetBool(Params::IsMoving, _isMoving);
  SetAnimator(_currentAnimator.get());
}

void GlormAnimation::OnRevived() {
  CharacterAnimation::OnRevived();
  if (engine::Animator* a = _currentAnimator.get()) a->SetTrigger(Params::Revive);
}

}  // namespace game

using game::GlormAnimation;
ENGINE_REGISTER_COMPONENT(GlormAnimation)
