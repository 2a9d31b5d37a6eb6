#pragma once
// Holds the monster's current state and hands it the player's two gestures.
// Before its first frame it gives every Transition on its object this machine
// as their switcher and enters `_firstState`.
#include <game/monster/IStateSwitcher.h>

#include <engine/core/Component.h>

#include <engine/core/TypeRegistry.h>
#include <vector>

namespace game {

class State;
class Transition;

class GlormStateMachine : public engine::Component, public IStateSwitcher {
  ENGINE_TYPE(GlormStateMachine)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnFirstFrame() override;

  /// Gestures arriving before the first state is entered are dropped.
  void Move(float nextPositionX);
  void Attack();
  /// Exits the current state and enters `state` (also when it is the same one).
  void SwitchState(State* state) override;
  State* currentState() const { return _currentState.get(); }

 private:
  engine::Ref<State> _firstState;
  std::vector<Transition*> _transitions;
  engine::Ref<State> _currentState;
};

}  // namespace game
