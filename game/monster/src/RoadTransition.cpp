#include <game/monster/IRoadMovementEvents.h>
#include <game/monster/RoadTransition.h>

namespace game {

void RoadTransition::Init(IRoadMovementEvents* roadMovement) {
  Listen(false);
  _roadMovement = roadMovement;
  Listen(true);
}

void RoadTransition::OnEnabled() { Listen(true); }

void RoadTransition::OnDisabled() { Listen(false); }

void RoadTransition::Listen(bool on) {
  IRoadMovementEvents* r = _roadMovement.get();
  if (!r) return;
  engine::EventSink<>& trigger = TriggerOf(*r);
  if (on && isActiveAndEnabled())
    trigger.Subscribe(this, &RoadTransition::TryTransit);
  else if (!on)
    trigger.Unsubscribe(this, &RoadTransition::TryTransit);
}

}  // namespace game
