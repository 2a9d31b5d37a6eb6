#pragma once
// Switches the state machine from `_from` to `_to` when its trigger arrives
// while `_from` is active; a trigger at any other time is dropped.
#include <engine/core/Component.h>

namespace game {

class IStateSwitcher;
class State;

class Transition : public engine::Component {
 public:
  void Fields(engine::FieldVisitor& f) override;

  void Init(IStateSwitcher* stateSwitcher);
  bool CanTransit() const;
  void TryTransit();
  /// The machine entered its first state: a trigger that came before it had a state would
  /// have been dropped, so a transition whose trigger is a lasting condition catches up here.
  virtual void OnMachineStarted() {}

 protected:
  void Transit();

 private:
  engine::Ref<State> _from;
  engine::Ref<State> _to;
  engine::Ref<IStateSwitcher> _stateSwitcher;
};

}  // namespace game
