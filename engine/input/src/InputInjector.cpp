/*
 * Wraps each call in an InputEvent and queues it on the current world's InputSystem, where it
 * shows only after the next Update. Without a world the call is dropped. The event's source
 * carries a finger, button or key number depending on its kind.
 */
#include <engine/input/InputInjector.h>

#include "InputSystem.h"

namespace engine {

using detail::InputEvent;
using detail::InputSystem;

namespace {

void Push(InputEvent::Kind kind, int64_t source, Vector2 position = {}, bool flag = false) {
  // Injecting is what brings a world's input to life: until then it has no input phase.
  if (InputSystem* s = InputSystem::Get()) s->Push({kind, source, position, flag});
}

}  // namespace

void InputInjector::PressTouch(int64_t source, Vector2 position) { Push(InputEvent::TouchDown, source, position); }
void InputInjector::MoveTouch(int64_t source, Vector2 position) { Push(InputEvent::TouchMove, source, position); }
void InputInjector::ReleaseTouch(int64_t source, Vector2 position) { Push(InputEvent::TouchUp, source, position); }
void InputInjector::CancelTouch(int64_t source) { Push(InputEvent::TouchCancel, source); }

void InputInjector::Tap(int64_t source, Vector2 position) {
  // Both events are queued at once; TouchEnd refuses to end a touch still in Began, so the release
  // is held over to the following frame by itself.
  PressTouch(source, position);
  ReleaseTouch(source, position);
}

void InputInjector::MoveMouse(Vector2 position) {
  if (InputSystem* s = InputSystem::Get()) {
    // Set at once, while the visible mouse position changes only in Update, so a button injected
    // right after this move already gets the new place.
    s->injectedMouse = position;
    s->Push({InputEvent::MouseMove, 0, position});
  }
}

void InputInjector::PressMouseButton(int button) {
  if (InputSystem* s = InputSystem::Get()) s->Push({InputEvent::MouseDown, button, s->injectedMouse});
}

void InputInjector::ReleaseMouseButton(int button) {
  if (InputSystem* s = InputSystem::Get()) s->Push({InputEvent::MouseUp, button, s->injectedMouse});
}

// The wheel steps travel in the event's position field.
void InputInjector::ScrollMouse(Vector2 steps) { Push(InputEvent::Scroll, 0, steps); }
void InputInjector::PressKey(KeyCode key) { Push(InputEvent::KeyDown, static_cast<int64_t>(key)); }
void InputInjector::ReleaseKey(KeyCode key) { Push(InputEvent::KeyUp, static_cast<int64_t>(key)); }
void InputInjector::SetFocus(bool focused) { Push(InputEvent::Focus, 0, {}, focused); }
void InputInjector::SetPaused(bool paused) { Push(InputEvent::Pause, 0, {}, paused); }

}  // namespace engine
