/*
 * Turns the object around its vertical axis as a finger drags sideways. The start of a touch
 * stores the finger position and the current angles, and later moves are measured from those.
 */
#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/input/Input.h>
#include <engine/platform/Application.h>
#include <game/shop/GlormRotator.h>

namespace game {

void GlormRotator::Fields(engine::FieldVisitor& f) { f("_sensivity", _sensivity); }

void GlormRotator::OnFrame() {
  const int touches = engine::Input::touchCount();
  if (touches < 1) return;
  // The last finger down decides.
  const engine::Touch touch = engine::Input::GetTouch(touches - 1);
  const engine::Vector2 position = touch.position;
  if (touch.phase == engine::TouchPhase::Began) {
    _entryMousePosition = {position.x, position.y, 0};
    _startRotation = transform()->localEulerAngles();
    return;
  }
  // The test uses where the touch began, so a drag started in the upper half keeps turning after
  // it slides lower.
  if (touch.phase != engine::TouchPhase::Moved) return;
  // The grid and the buttons take the lower half.
  if (_entryMousePosition.y < static_cast<float>(engine::Application::screenSize().y) * 0.5f) return;
  // With a start angle of 90 and a sensitivity of 0.5, a drag of 40 to the right gives 90 - 20 =
  // 70.
  transform()->SetLocalEulerAngles({0, _startRotation.y - (position.x - _entryMousePosition.x) * _sensivity, 0});
}

}  // namespace game

using game::GlormRotator;
ENGINE_REGISTER_COMPONENT(GlormRotator)
