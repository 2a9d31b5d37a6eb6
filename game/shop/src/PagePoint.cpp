/*
 * Mirrors a selected flag into an Animator bool. The flag is kept apart from the animator, so a
 * Select made before OnCreated still shows afterwards.
 */
#include <engine/anim/Animator.h>
#include <engine/core/GameObject.h>
#include <game/shop/PagePoint.h>

namespace game {

void PagePoint::OnCreated() {
  _animator = GetComponent<engine::Animator>();
  Apply();
}

void PagePoint::Select() {
  _selected = true;
  Apply();
}

void PagePoint::Deselect() {
  _selected = false;
  Apply();
}

void PagePoint::Apply() {
  if (engine::Animator* animator = _animator.get()) animator->SetBool(Selected, _selected);
}

}  // namespace game

using game::PagePoint;
ENGINE_REGISTER_COMPONENT(PagePoint)
