/*
 * Holds the current State and forwards Move and Attack to it. On the first frame it hands itself
 * to the transitions on its object and enters the first state; from then on SwitchState changes
 * the state. Input that arrives while there is no current state is dropped.
 */
#include <game/monster/GlormStateMachine.h>
#include <game/monster/State.h>
#include <game/monster/Transition.h>

#include <engine/core/Fields.h>
#include <engine/platform/Log.h>

namespace game {

void GlormStateMachine::Fields(engine::FieldVisitor& f) { f("_firstState", _firstState); }

void GlormStateMachine::OnFirstFrame() {
  _transitions = GetComponents<Transition>();
  for (Transition* t : _transitions) t->Init(this);
  if (!_firstState) {
    engine::Log::Error(gameObject()->path() + ": GlormStateMachine has no _firstState");
    return;
  }
  _currentState = _firstState;
  _currentState->Enter();
  // Told only after Enter, so a transition whose trigger has already happened leaves a state that
  // was properly entered.
  for (Transition* t : _transitions) t->OnMachineStarted();
}

void GlormStateMachine::Move(float nextPositionX) {
  if (State* s = _currentState.get()) s->Move(nextPositionX);
}

void GlormStateMachine::Attack() {
  if (State* s = _currentState.get()) s->Attack();
}

void GlormStateMachine::SwitchState(State* state) {
  if (!state) {
    engine::Log::Error(gameObject()->path() + ": GlormStateMachine.SwitchState without a state");
    return;
  }
  if (State* s = _currentState.get()) s->Exit();
  // Stored before Enter, so a switch made from inside Enter exits the new state and not the old
  // one again. Passing the current state exits and enters it once more.
  _currentState = state;
  state->Enter();
}

}  // namespace game

using game::GlormStateMachine;
ENGINE_REGISTER_COMPONENT(GlormStateMachine)
