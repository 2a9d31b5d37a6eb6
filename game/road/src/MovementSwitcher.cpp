/*
 * Chooses what moves the monster: the road mover, free joystick movement, or nothing. Each switch
 * sets the two movers, the joystick object and the monster's body collider together, so they
 * should be changed through here rather than one by one. The two enabling switches raise an event
 * at the end, when the new state is in place; DisableMovement raises none.
 */
#include <game/road/JoystickInput.h>
#include <game/road/MovementSwitcher.h>
#include <game/road/RoadMovement.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>
#include <game/fight/Character.h>
#include <game/monster/GlormCollider.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/GlormMovement.h>

namespace game {

void MovementSwitcher::Fields(engine::FieldVisitor& f) {
  f("_roadMovement", _roadMovement)("_glormMovement", _glormMovement)("_joystickInput", _joystickInput);
}

void MovementSwitcher::OnCreated() { _glormContainer = engine::FindObjectOfType<GlormContainer>(true); }

void MovementSwitcher::OnEnabled() {
  if (GlormContainer* c = _glormContainer.get()) {
    c->CharacterInitialized.Subscribe(this, &MovementSwitcher::OnGlormInitialized);
    // The character may have been initialized before this component subscribed; its collider is
    // then fetched here instead of waiting for an event that has already passed.
    if (!_glormCollider && c->character()) OnGlormInitialized(c->character());
  }
}

void MovementSwitcher::OnDisabled() {
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &MovementSwitcher::OnGlormInitialized);
}

void MovementSwitcher::OnGlormInitialized(Character* glorm) { _glormCollider = glorm->GetComponent<GlormCollider>(); }

void MovementSwitcher::ShowJoystick(bool on) {
  if (JoystickInput* joystick = _joystickInput.get()) joystick->gameObject()->SetActive(on);
}

void MovementSwitcher::EnableBodyCollider(bool on) {
  if (GlormCollider* body = _glormCollider.get()) body->SetEnabled(on);
}

void MovementSwitcher::EnableRoadMovement() {
  if (RoadMovement* road = _roadMovement.get()) road->SetEnabled(true);
  // The body collider is on only for free movement.
  EnableBodyCollider(false);
  // The free mover is optional here: without one the road mover still starts and the event is
  // still raised.
  if (GlormMovement* free = _glormMovement.get()) {
    ShowJoystick(false);
    free->ResetGlormRotation();
    free->SetEnabled(false);
  }
  RoadMovementEnabled.Raise();
}

void MovementSwitcher::EnableFreeMovement() {
  // Checked before anything is changed, so a missing free mover leaves the current movement as it
  // was.
  GlormMovement* free = _glormMovement.get();
  if (!free) {
    engine::Log::Exception(gameObject()->path() + ": MovementSwitcher.EnableFreeMovement: NullReferenceException: _glormMovement");
    return;
  }
  // The local position is reset before the free mover is enabled, so it starts from the reset
  // place and not from an offset left by the road.
  free->ResetGlormLocalPosition();
  ShowJoystick(true);
  EnableBodyCollider(true);
  free->SetEnabled(true);
  if (RoadMovement* road = _roadMovement.get()) road->SetEnabled(false);
  FreeMovementEnabled.Raise();
}

// Leaves both movers off until one of the enabling methods is called; neither runs again by
// itself.
void MovementSwitcher::DisableMovement() {
  if (RoadMovement* road = _roadMovement.get()) road->SetEnabled(false);
  EnableBodyCollider(false);
  if (GlormMovement* free = _glormMovement.get()) {
    ShowJoystick(false);
    free->SetEnabled(false);
    // Switching the mover off is followed by an explicit Stop, so the monster is also told to end
    // its current run.
    free->Stop();
  }
}

}  // namespace game

using game::MovementSwitcher;
ENGINE_REGISTER_COMPONENT(MovementSwitcher)
ENGINE_REGISTER_METHOD(MovementSwitcher, EnableRoadMovement)
ENGINE_REGISTER_METHOD(MovementSwitcher, EnableFreeMovement)
ENGINE_REGISTER_METHOD(MovementSwitcher, DisableMovement)
