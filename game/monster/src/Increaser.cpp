/*
 * Adds an amount to the Size on the same object and announces the result.
 */
#include <game/monster/Increaser.h>
#include <game/monster/Size.h>

namespace game {

void Increaser::OnCreated() { _size = GetComponent<Size>(); }

void Increaser::Increase(float addingSize) {
  Size* size = _size.get();
  if (addingSize == 0.0f || !size) return;
  size->ChangeValue(size->Value() + addingSize);
  // Read back after Size has clamped it: 2.5 plus 1 with a maximum of 3 raises 3, not 3.5.
  Increased.Raise(size->Value());
}

}  // namespace game

using game::Increaser;
ENGINE_REGISTER_COMPONENT(Increaser)
