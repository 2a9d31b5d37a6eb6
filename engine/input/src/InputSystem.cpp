/*
 * Applies queued raw events to the input state once per frame, from a hook on the world's input
 * phase. Update first clears what lasted only one frame, then hands each event to Apply, which
 * returns false for one that must wait. A waiting event holds back later ones of its channel, and
 * they all go to the front of the next frame's queue. _touches and _slots are parallel and must be
 * changed together.
 */
#include "InputSystem.h"

#include <engine/platform/Application.h>

#include <algorithm>

namespace engine::detail {
namespace {

// Events of one channel keep their order: once one waits for the next frame, the rest of
// that channel waits behind it. Pointer moves, scrolling and focus never wait. The left
// button and the mouse's touch are one channel.
InputSystem::Channel ChannelOf(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::TouchDown:
    case InputEvent::TouchMove:
    case InputEvent::TouchUp:
    case InputEvent::TouchCancel:
      return e.source == InputSystem::kMouseSource ? InputSystem::Channel{1, 0} : InputSystem::Channel{0, e.source};
    case InputEvent::MouseDown:
    case InputEvent::MouseUp: return {1, e.source};
    case InputEvent::KeyDown:
    case InputEvent::KeyUp: return {2, e.source};
    // Apply accepts these kinds unconditionally, so this channel never gets blocked.
    default: return {3, 0};
  }
}

// An ending touch stays in the list for the rest of the frame, so being listed does not mean the
// finger is down.
bool Ending(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

InputSystem::InputSystem() {
  // Needs a current world; Get has checked for one before it asks for the extension.
  _world = World::Current();
  _hook = _world->AddHook(FramePhase::Input, [this] { Update(); });
  mouseAsTouch = !Application::isMobilePlatform();
  // Room for ordinary frames without allocating; the vectors can still grow past it.
  for (auto* v : {&_pending, &_processing, &_deferred}) v->reserve(64);
  _touches.reserve(10);
  _slots.reserve(10);
}

// The hook captured this object, so it must not outlive it.
InputSystem::~InputSystem() { _world->RemoveHook(_hook); }

InputSystem* InputSystem::Get() {
  World* w = World::Current();
  return w ? &w->Extension<InputSystem>() : nullptr;
}

InputSystem* InputSystem::Find() {
  World* w = World::Current();
  return w ? w->FindExtension<InputSystem>() : nullptr;
}

void InputSystem::Update() {
  // Last frame's ends leave; everybody else starts the frame standing still.
  for (size_t i = _touches.size(); i-- > 0;)
    if (Ending(_touches[i].phase)) {
      // The loop runs backwards so that an erase does not shift entries still to be visited.
      _touches.erase(_touches.begin() + static_cast<std::ptrdiff_t>(i));
      _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(i));
    }
  for (size_t i = 0; i < _touches.size(); ++i) {
    _touches[i].phase = TouchPhase::Stationary;
    _touches[i].deltaPosition = Vector2::zero();
    // The base for this frame's movement: moves from x = 10 to 12 and then 15 give a delta of 5,
    // not 3.
    _slots[i].lastFrame = _touches[i].position;
  }
  // Only the one-frame edges are cleared; the held states carry over.
  buttonDown.fill(false);
  buttonUp.fill(false);
  keyDown.fill(false);
  keyUp.fill(false);
  anyKeyDown = false;
  scroll = Vector2::zero();

  // Focus callbacks may inject; those events belong to the next frame.
  _processing.swap(_pending);
  _pending.clear();
  _deferred.clear();
  _blocked.clear();
  for (const InputEvent& e : _processing) {
    Channel channel = ChannelOf(e);
    bool blocked = std::find(_blocked.begin(), _blocked.end(), channel) != _blocked.end();
    // Press, release, press of one key in a single batch takes three frames: the first press
    // applies, the release is refused and blocks the channel, so the second press queues behind
    // it. Next frame the release applies and the press is refused because keyUp is set; the frame
    // after, it applies.
    if (blocked || !Apply(e)) {
      _deferred.push_back(e);
      if (!blocked) _blocked.push_back(channel);
    }
  }
  _processing.clear();
  // These are older than anything a callback injected during the loop, so they go in front.
  if (!_deferred.empty()) _pending.insert(_pending.begin(), _deferred.begin(), _deferred.end());
}

int InputSystem::FindSlot(int64_t source) const {
  for (size_t i = 0; i < _slots.size(); ++i)
    if (_slots[i].source == source) return static_cast<int>(i);
  return -1;
}

int InputSystem::FreeFingerId() const {
  // With ids 0 and 2 in use this gives 1. A touch that is ending still holds its id until the next
  // Update.
  for (int id = 0;; ++id) {
    bool taken = false;
    for (const Touch& t : _touches) taken |= t.fingerId == id;
    if (!taken) return id;
  }
}

bool InputSystem::TouchDown(int64_t source, Vector2 p) {
  int i = FindSlot(source);
  // If this finger's earlier touch is ending, the new press waits until that entry has been
  // removed.
  if (i >= 0) return !Ending(_touches[i].phase);  // a second press of a held finger means nothing
  if (!multiTouch && !_touches.empty()) {
    bool anyDown = false;
    // A touch that ended this frame does not count, so a new finger may take over at once.
    for (const Touch& t : _touches) anyDown |= !Ending(t.phase);
    if (anyDown) {
      // Remembered until its release or a focus loss, so another press from it stays ignored even
      // after the first finger lifts.
      _ignored.push_back(source);
      return true;
    }
  }
  Touch t;
  t.fingerId = FreeFingerId();
  t.position = p;
  t.phase = TouchPhase::Began;
  _touches.push_back(t);
  _slots.push_back({source, p});
  return true;
}

void InputSystem::TouchMove(int64_t source, Vector2 p) {
  int i = FindSlot(source);
  // Also drops moves of ignored fingers, which have no slot.
  if (i < 0 || Ending(_touches[i].phase)) return;
  Touch& t = _touches[i];
  t.position = p;
  t.deltaPosition = p - _slots[i].lastFrame;
  // Began is kept even if the finger moves in the same frame, or the game would miss the start of
  // the touch.
  if (t.phase != TouchPhase::Began)
    t.phase = t.deltaPosition.sqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
}

bool InputSystem::TouchEnd(int64_t source, Vector2 p, TouchPhase phase, bool usePosition) {
  int i = FindSlot(source);
  if (i < 0) {
    // Forgetting the finger on release lets its next press count.
    std::erase(_ignored, source);
    return true;
  }
  Touch& t = _touches[i];
  if (Ending(t.phase)) return true;
  if (t.phase == TouchPhase::Began) return false;  // seen pressed for one frame first
  // A cancel event brings no position, so the touch keeps its last one.
  if (usePosition) t.position = p;
  t.deltaPosition = t.position - _slots[i].lastFrame;
  t.phase = phase;
  return true;
}

// Skips the usual one-frame wait: a touch begun this frame is canceled at once, and a button or
// key can show both down and up in the same frame.
void InputSystem::LetGoOfEverything() {
  for (Touch& t : _touches)
    if (!Ending(t.phase)) {
      t.phase = TouchPhase::Canceled;
      t.deltaPosition = Vector2::zero();
    }
  _ignored.clear();
  for (int b = 0; b < kButtons; ++b)
    if (buttonHeld[b]) {
      buttonHeld[b] = false;
      buttonUp[b] = true;
    }
  for (int k = 0; k < kKeys; ++k)
    if (keyHeld[k]) {
      keyHeld[k] = false;
      keyUp[k] = true;
    }
  keysHeld = 0;
  // A press still waiting for its frame belongs to a hand that is gone.
  _deferred.clear();
}

// False means try again next frame. Events with a bad number or no effect return true, which drops
// them.
bool InputSystem::Apply(const InputEvent& e) {
  // Used by the button and key cases only; touches need the full 64-bit source.
  const int code = static_cast<int>(e.source);
  switch (e.kind) {
    case InputEvent::TouchDown:
      if (std::find(_ignored.begin(), _ignored.end(), e.source) != _ignored.end()) return true;
      return TouchDown(e.source, e.position);
    case InputEvent::TouchMove: TouchMove(e.source, e.position); return true;
    case InputEvent::TouchUp: return TouchEnd(e.source, e.position, TouchPhase::Ended, true);
    case InputEvent::TouchCancel: return TouchEnd(e.source, e.position, TouchPhase::Canceled, false);
    case InputEvent::MouseMove:
      mouse = e.position;
      if (mouseAsTouch && buttonHeld[0]) TouchMove(kMouseSource, e.position);
      return true;
    case InputEvent::MouseDown:
      if (code < 0 || code >= kButtons || buttonHeld[code]) return true;
      // A button that came up this frame goes down again in the next, so both edges stay visible.
      if (buttonUp[code]) return false;
      // Tried before any button state changes, so a refused press leaves nothing half applied.
      if (code == 0 && mouseAsTouch && !TouchDown(kMouseSource, e.position)) return false;
      mouse = e.position;
      buttonHeld[code] = buttonDown[code] = true;
      return true;
    case InputEvent::MouseUp:
      if (code < 0 || code >= kButtons || !buttonHeld[code]) return true;
      if (buttonDown[code]) return false;
      // Even when switched off since the press: the mouse's touch must not outlive its button.
      if (code == 0) TouchEnd(kMouseSource, e.position, TouchPhase::Ended, true);
      mouse = e.position;
      buttonHeld[code] = false;
      buttonUp[code] = true;
      return true;
    case InputEvent::Scroll: scroll = scroll + e.position; return true;
    case InputEvent::KeyDown:
      if (code <= 0 || code >= kKeys || keyHeld[code]) return true;
      if (keyUp[code]) return false;
      keyHeld[code] = keyDown[code] = true;
      ++keysHeld;
      anyKeyDown = true;
      return true;
    case InputEvent::KeyUp:
      if (code <= 0 || code >= kKeys || !keyHeld[code]) return true;
      if (keyDown[code]) return false;
      keyHeld[code] = false;
      keyUp[code] = true;
      --keysHeld;
      return true;
    case InputEvent::Focus:
      // Done before the components are told, so their focus callbacks already read everything as
      // released.
      if (!e.flag) LetGoOfEverything();
      Application::SetFocused(e.flag);
      _world->SendFocus(e.flag);
      return true;
    // A pause leaves the input state alone: held keys stay held.
    case InputEvent::Pause: _world->SendPause(e.flag); return true;
  }
  return true;
}

}  // namespace engine::detail
