/*
 * Answers the game's questions from the current world's InputSystem. Readers look it up with Find,
 * which never creates one, and fall back to values that mean no input; the setters use Get, which
 * does create it, so a setting made before the first event is kept. The state arrays are plain, so
 * button and key numbers are checked here before they are used as an index.
 */
#include <engine/input/Input.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>

#include "InputSystem.h"

namespace engine {

using detail::InputSystem;

namespace {

bool ValidButton(int b) { return b >= 0 && b < InputSystem::kButtons; }
// Index 0 is KeyCode::None, so usable keys start at 1 and Count is already outside. Anything else
// gives -1, which the callers' i > 0 test turns into false.
int KeyIndex(KeyCode k) {
  int i = static_cast<int>(k);
  return i > 0 && i < InputSystem::kKeys ? i : -1;
}

}  // namespace

int Input::touchCount() {
  const InputSystem* s = InputSystem::Find();
  return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
  const InputSystem* s = InputSystem::Find();
  if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) {
    Log::Error("Input::GetTouch: index " + std::to_string(index) + " out of range (" + std::to_string(touchCount()) +
               " touches)");
    return {};
  }
  return s->touches()[index];
}

bool Input::multiTouchEnabled() {
  const InputSystem* s = InputSystem::Find();
  // The fallback equals a new InputSystem's starting value, so the answer does not change when one
  // is created.
  return s ? s->multiTouch : true;
}

void Input::SetMultiTouchEnabled(bool on) {
  // Without a world the setting is dropped.
  if (InputSystem* s = InputSystem::Get()) s->multiTouch = on;
}

bool Input::mouseAsTouch() {
  if (const InputSystem* s = InputSystem::Find()) return s->mouseAsTouch;
  // The same rule the InputSystem constructor applies.
  return !Application::isMobilePlatform();
}

void Input::SetMouseAsTouch(bool on) {
  if (InputSystem* s = InputSystem::Get()) s->mouseAsTouch = on;
}

bool Input::GetMouseButton(int button) {
  const InputSystem* s = InputSystem::Find();
  return s && ValidButton(button) && s->buttonHeld[button];
}

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* s = InputSystem::Find();
  return s && ValidButton(button) && s->buttonDown[button];
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* s = InputSystem::Find();
  return s && ValidButton(button) && s->buttonUp[button];
}

Vector2 Input::mousePosition() {
  const InputSystem* s = InputSystem::Find();
  return s ? s->mouse : Vector2::zero();
}

Vector2 Input::mouseScrollDelta() {
  const InputSystem* s = InputSystem::Find();
  return s ? s->scroll : Vector2::zero();
}

bool Input::GetKey(KeyCode key) {
  const InputSystem* s = InputSystem::Find();
  int i = KeyIndex(key);
  return s && i > 0 && s->keyHeld[i];
}

bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* s = InputSystem::Find();
  int i = KeyIndex(key);
  return s && i > 0 && s->keyDown[i];
}

bool Input::GetKeyUp(KeyCode key) {
  const InputSystem* s = InputSystem::Find();
  int i = KeyIndex(key);
  return s && i > 0 && s->keyUp[i];
}

bool Input::anyKey() {
  const InputSystem* s = InputSystem::Find();
  if (!s) return false;
  // The count is kept up to date by presses and releases, so no scan over the keys is needed.
  if (s->keysHeld > 0) return true;
  for (bool b : s->buttonHeld)
    if (b) return true;
  return false;
}

bool Input::anyKeyDown() {
  const InputSystem* s = InputSystem::Find();
  if (!s) return false;
  // This flag covers keys only; the buttons are checked separately below.
  if (s->anyKeyDown) return true;
  for (bool b : s->buttonDown)
    if (b) return true;
  return false;
}

}  // namespace engine
