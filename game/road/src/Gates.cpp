/*
 * Opens the gates by firing an animator trigger; without an Animator, Open does nothing.
 */
#include <game/road/Gates.h>

#include <engine/anim/Animator.h>

namespace game {

void Gates::OnCreated() { _animator = GetComponent<engine::Animator>(); }

void Gates::Open() {
  if (engine::Animator* a = _animator.get()) a->SetTrigger(OpenTrigger);
}

}  // namespace game

using game::Gates;
ENGINE_REGISTER_COMPONENT(Gates)
