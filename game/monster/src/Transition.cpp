/*
 * Moves a state machine from one state to another: an attempt goes through only while the source
 * state is active.
 */
#include <game/monster/IStateSwitcher.h>
#include <game/monster/State.h>
#include <game/monster/Transition.h>

#include <engine/core/Fields.h>

namespace game {

void Transition::Fields(engine::FieldVisitor& f) { f("_from", _from)("_to", _to); }

void Transition::Init(IStateSwitcher* stateSwitcher) { _stateSwitcher = stateSwitcher; }

bool Transition::CanTransit() const {
  const State* from = _from.get();
  return from && from->IsActive();
}

void Transition::TryTransit() {
  if (CanTransit()) Transit();
}

// Does not check the source state; a missing switcher or target makes it do nothing.
void Transition::Transit() {
  IStateSwitcher* switcher = _stateSwitcher.get();
  State* to = _to.get();
  if (switcher && to) switcher->SwitchState(to);
}

}  // namespace game
