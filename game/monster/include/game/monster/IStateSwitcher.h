#pragma once
namespace game {

class State;

/// What a transition asks of the state machine.
class IStateSwitcher {
 public:
  virtual ~IStateSwitcher() = default;
  virtual void SwitchState(State* state) = 0;
};

}  // namespace game
