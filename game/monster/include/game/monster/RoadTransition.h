#pragma once
// A transition triggered by one event of the road mover. It listens from Init
// while enabled (again after a re-enable).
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

 protected:
  virtual engine::EventSink<>& TriggerOf(IRoadMovementEvents& roadMovement) = 0;

 private:
  void Listen(bool on);
  engine::Ref<IRoadMovementEvents> _roadMovement;
};

}  // namespace game
