/*
 * Switches its own object off when called, and does nothing if it is already off.
 */
#include <game/hud/Hand.h>

#include <engine/core/GameObject.h>

namespace game {

void Hand::Deactivate() {
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

}  // namespace game

using game::Hand;
ENGINE_REGISTER_COMPONENT(Hand)
ENGINE_REGISTER_METHOD(Hand, Deactivate)
