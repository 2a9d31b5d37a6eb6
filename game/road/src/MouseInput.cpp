/*
 * Mouse control: a left press is a click, and holding the button is a move. The position is
 * measured across the viewport and scaled by _sensitivity.
 */
#include <game/road/MouseInput.h>

#include <engine/core/Fields.h>
#include <engine/input/Input.h>
#include <engine/platform/Application.h>
#include <engine/render/Camera.h>

namespace game {

void MouseInput::Fields(engine::FieldVisitor& f) { f("_sensitivity", _sensitivity); }

void MouseInput::OnCreated() { _camera = engine::Camera::main(); }

void MouseInput::OnFrame() {
  // The two checks are independent; when both hold in a frame, the click is handled before the
  // move.
  if (engine::Input::GetMouseButtonDown(0)) OnClick();
  if (engine::Input::GetMouseButton(0)) OnMove();
}

float MouseInput::GetInputPositionX() const {
  const engine::Vector2 mouse = engine::Input::mousePosition();
  if (const engine::Camera* camera = _camera.get())
    return camera->ScreenToViewportPoint({mouse.x, mouse.y, 0}).x * _sensitivity;
  // Without a camera the whole screen is the viewport.
  const int width = engine::Application::screenSize().x;
  // With 270 on a screen 1080 wide the result is 0.25 times _sensitivity; the width check avoids
  // dividing by zero.
  return width > 0 ? mouse.x / static_cast<float>(width) * _sensitivity : 0.0f;
}

}  // namespace game

using game::MouseInput;
ENGINE_REGISTER_COMPONENT(MouseInput)
