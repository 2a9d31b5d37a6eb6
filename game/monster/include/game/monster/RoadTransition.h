#pragma once
// A transition triggered by one event of the road mover. It listens from Init
// while enabled (again after a re-enable), and catches up on a trigger whose condition
// already holds when it starts (the road may start before the monster is set up).
#include <game/monster/Transition.h>

#include <engine/core/Event.h>

namespace game {

class IRoadMovementEvents;

class RoadTransition : public Transition {
 public:
  using Transition::Init;
  void Init(IRoadMovementEvents* roadMovement);
  void OnEnabled() override;
  void OnDisabled() override;
  void OnMachineStarted() override;

 protected:
  virtual engine::EventSink<>& TriggerOf(IRoadMovementEvents& roadMovement) = 0;
  /// Whether the trigger's condition already holds (the event may have gone by unheard).
  virtual bool AlreadyTriggered(const IRoadMovementEvents&) const { return false; }

 private:
  void Listen(bool on);
  engine::Ref<IRoadMovementEvents> _roadMovement;
};

}  // namespace game
