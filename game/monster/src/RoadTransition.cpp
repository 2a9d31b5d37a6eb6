/*
 * Fires a state transition on an event of the road mover, which derived classes choose through
 * TriggerOf.
 */
#include <game/monster/IRoadMovementEvents.h>
#include <game/monster/RoadTransition.h>

namespace game {

void RoadTransition::Init(IRoadMovementEvents* roadMovement) {
  // Must run while the field still holds the old mover, or that one would keep firing this
  // transition.
  Listen(false);
  _roadMovement = roadMovement;
  Listen(true);
  OnMachineStarted();  // the trigger may have gone by before this transition knew the mover
}

void RoadTransition::OnEnabled() { Listen(true); }

void RoadTransition::OnDisabled() { Listen(false); }

void RoadTransition::OnMachineStarted() {
  const IRoadMovementEvents* r = _roadMovement.get();
  if (r && isActiveAndEnabled() && AlreadyTriggered(*r)) TryTransit();
}

void RoadTransition::Listen(bool on) {
  IRoadMovementEvents* r = _roadMovement.get();
  if (!r) return;
  engine::EventSink<>& trigger = TriggerOf(*r);
  // Subscribing needs an active component, while unsubscribing works even when it is already off.
  if (on && isActiveAndEnabled())
    trigger.Subscribe(this, &RoadTransition::TryTransit);
  else if (!on)
    trigger.Unsubscribe(this, &RoadTransition::TryTransit);
}

}  // namespace game
