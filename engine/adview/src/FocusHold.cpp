#include "FocusHold.h"

#include <engine/core/World.h>
#include <engine/platform/Application.h>

namespace engine {

void FocusHold::Begin() {
  // A second opening without a close must not read the focus this hold took as the window's.
  if (_active) return Reclaim();
  _active = true;
  _windowFocused = Application::isFocused();
  Reclaim();
}

void FocusHold::Reclaim() {
  if (!_active || !Application::isFocused()) return;
  Send(false);
  _held = true;
}

void FocusHold::End() {
  _active = false;
  if (_held && _windowFocused && !Application::isFocused()) Send(true);
  _held = false;
}

void FocusHold::Abandon() {
  _active = false;
  if (_held && _windowFocused && !Application::isFocused()) Application::SetFocused(true);
  _held = false;
}

void FocusHold::Heard(bool focused) {
  if (!_sending) _windowFocused = focused;
}

void FocusHold::Send(bool focused) {
  _sending = true;
  Application::SetFocused(focused);
  if (World* world = World::Current()) world->SendFocus(focused);
  _sending = false;
}

}  // namespace engine
