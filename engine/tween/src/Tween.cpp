/*
 * Implements the handle, which stores only a manager, an index and a generation and looks its slot
 * up on each call. Once the tween is killed, setters do nothing and queries return false or zero.
 * Setters write straight into the slot and return the handle for chaining. Playback control first
 * passes Controllable, then goes through the manager's implementation wherever callbacks may run
 * or the timeline has to move.
 */
#include <engine/platform/Log.h>
#include <engine/tween/Tween.h>

#include <algorithm>
#include <string>

#include "TweenManagerImpl.h"

namespace engine {

using tween_detail::kNone;
using tween_detail::Slot;

Slot* Tween::Live() const { return _manager ? _manager->_impl->Resolve(_index, _generation) : nullptr; }

// A child's time comes from its parent sequence, so controlling it alone would pull it off the
// timeline. Null means do nothing, whether the handle is dead or the tween is nested.
Slot* Tween::Controllable(const char* what) const {
  Slot* s = Live();
  if (s && s->parent != kNone) {
    Log::Warning(std::string("Tween::") + what + " ignored: the tween is driven by its sequence");
    return nullptr;
  }
  return s;
}

bool Tween::IsActive() const { return Live() != nullptr; }
// A tween still waiting out its delay counts as playing.
bool Tween::IsPlaying() const {
  Slot* s = Live();
  return s && !s->paused && !s->complete;
}
bool Tween::IsComplete() const {
  Slot* s = Live();
  return s && s->complete;
}
float Tween::Duration() const {
  Slot* s = Live();
  return s ? s->duration : 0.0f;
}
float Tween::Elapsed() const {
  Slot* s = Live();
  return s ? s->elapsed : 0.0f;
}
int Tween::CompletedLoops() const {
  Slot* s = Live();
  return s ? s->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
  if (Slot* s = Live()) {
    s->ease = ease;
    // The curve belongs to Ease::Custom, so a named ease drops the one set earlier.
    s->curve.Reset();
  }
  return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
  if (Slot* s = Live()) {
    s->ease = Ease::Custom;
    s->curve = std::move(curve);
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Slot* s = Live()) {
    // The sequence copied this tween's total length when it took it in; a later change of loops
    // would no longer fit that item.
    if (s->parent != kNone) {
      Log::Error("Tween::SetLoops: set loops before putting the tween into a sequence");
      return *this;
    }
    // Any negative count means endless and is stored as -1, which Endless() tests for; 0 becomes
    // 1.
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (Slot* s = Live()) {
    if (s->parent != kNone) {
      Log::Error("Tween::SetDelay: set the delay before putting the tween into a sequence");
      return *this;
    }
    s->delay = std::max(0.0f, seconds);
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (Slot* s = Live()) {
    if (s->started || s->startKnown) {
      Log::Error("Tween::SetRelative: call it before From() and before the tween starts");
      return *this;
    }
    s->relative = relative;
  }
  return *this;
}

Tween& Tween::From() {
  if (Slot* s = Live()) tween_detail::ApplyFrom(*s, s->valueType, nullptr);
  return *this;
}

Tween& Tween::FromValue(tween_detail::ValueType type, const float* value) {
  if (Slot* s = Live()) tween_detail::ApplyFrom(*s, type, value);
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (Slot* s = Live()) s->autoKill = autoKill;
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (Slot* s = Live()) s->unscaled = unscaledTime;
  return *this;
}
// Update multiplies the frame time by this before the delay is counted, so it stretches the delay
// too. 0 freezes the tween, and negative values are clamped to it because time here never runs
// backwards.
Tween& Tween::SetTimeScale(float scale) {
  if (Slot* s = Live()) s->timeScale = std::max(0.0f, scale);
  return *this;
}
Tween& Tween::SetTarget(const void* target) {
  if (Slot* s = Live()) s->target = target;
  return *this;
}
Tween& Tween::SetAlive(TweenAliveCheck alive) {
  if (Slot* s = Live()) s->alive = std::move(alive);
  return *this;
}
Tween& Tween::SetSnapping(bool snapping) {
  if (Slot* s = Live()) s->snapping = snapping;
  return *this;
}
Tween& Tween::SetSeed(uint32_t seed) {
  if (Slot* s = Live()) s->seed = seed;
  return *this;
}

// Each event holds one callback; setting it again replaces the earlier one.
Tween& Tween::OnStart(TweenCallback callback) {
  if (Slot* s = Live()) s->onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
  if (Slot* s = Live()) s->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(TweenCallback callback) {
  if (Slot* s = Live()) s->onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
  if (Slot* s = Live()) s->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(TweenCallback callback) {
  if (Slot* s = Live()) s->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (Controllable("Kill")) _manager->_impl->KillWithCompletion(_index, complete);
}

void Tween::Pause() {
  if (Slot* s = Controllable("Pause")) s->paused = true;
}

void Tween::Play() {
  if (Slot* s = Controllable("Play")) s->paused = false;
}

void Tween::Restart(bool includeDelay) {
  Slot* s = Controllable("Restart");
  if (!s) return;
  TweenManager::Impl& m = *_manager->_impl;
  // Bump the stamp before Drive, which records it: an update already running on this tween sees
  // the change and stops, while the drive begun here counts as current.
  ++s->stamp;
  m.Drive(_index, [&] {
    if (!m.TargetAlive(*s)) return;
    // A tween that never started has nothing to rewind. False means the rewind was cut short, so
    // the state is left to whoever took over.
    if (s->started && !m.Rewind(_index)) return;
    s->complete = false;
    // Setting the elapsed delay to the full delay makes it count as already waited out.
    s->delayElapsed = includeDelay ? 0.0f : s->delay;
    s->paused = false;
  });
}

void Tween::Complete() {
  if (Controllable("Complete")) _manager->_impl->Complete(_index);
}

void Tween::Goto(float seconds, bool andPlay) {
  Slot* s = Controllable("Goto");
  if (!s) return;
  TweenManager::Impl& m = *_manager->_impl;
  // Seconds exclude the delay and span all loops: with duration 2 and 3 loops, Goto(5) seeks and
  // Goto(6) completes. Completion may also kill the tween, and andPlay has no effect then.
  if (!s->Endless() && seconds >= s->TotalLength()) {
    m.Complete(_index);
    return;
  }
  ++s->stamp;
  m.Drive(_index, [&] {
    if (!m.TargetAlive(*s)) return;
    s->delayElapsed = s->delay;
    if (!m.Seek(_index, std::max(0.0f, seconds))) return;
    s->paused = !andPlay;
  });
}

}  // namespace engine
