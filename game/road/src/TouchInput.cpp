/*
 * Follows the first finger, with multi-touch switched off. Each frame with a touch stores it and
 * then calls OnMove, preceded by OnClick if the touch has just begun.
 */
#include <game/road/TouchInput.h>

#include <engine/core/Fields.h>
#include <engine/input/Input.h>

namespace game {

void TouchInput::Fields(engine::FieldVisitor& f) { f("_sensitivity", _sensitivity); }

void TouchInput::OnCreated() { engine::Input::SetMultiTouchEnabled(false); }

void TouchInput::OnFrame() {
  if (engine::Input::touchCount() < 1) return;
  _touch = engine::Input::GetTouch(0);
  if (_touch.phase == engine::TouchPhase::Began) OnClick();
  OnMove();
}

// Scales the stored touch's delta: 10 at a sensitivity of 0.5 gives 5.
float TouchInput::GetInputPositionX() const { return _touch.deltaPosition.x * _sensitivity; }

}  // namespace game

using game::TouchInput;
ENGINE_REGISTER_COMPONENT(TouchInput)
