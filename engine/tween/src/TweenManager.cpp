/*
 * Owns the slot pool and takes top-level tweens from creation to recycling. Creation takes a free
 * slot and lists it in roots; Update walks roots, advances what is running and ends with Sweep,
 * which returns dead slots to the free lists. User callbacks may create, kill or restart tweens at
 * almost any point, so killing only marks a slot, and stamps tell a running update that its tween
 * was taken over.
 */
#include <engine/platform/Log.h>

#include <algorithm>
#include <limits>

#include "TweenManagerImpl.h"

namespace engine {

using tween_detail::kNone;
using tween_detail::Mode;
using tween_detail::SlotState;

// ---- pool -------------------------------------------------------------------

void TweenManager::Impl::Grow() {
  chunks.push_back(std::make_unique<Slot[]>(kChunk));
  uint32_t first = slotCount;
  slotCount += kChunk;
  // Sized once per chunk so pushes in the frame loop never reallocate.
  freeSlots.reserve(slotCount);
  freeTimelines.reserve(slotCount);
  roots.reserve(slotCount);
  // Pushed in reverse because Allocate pops from the back: the first chunk is handed out as 0, 1,
  // 2 up to 127.
  for (uint32_t k = kChunk; k-- > 0;) freeSlots.push_back(first + k);
}

// Sets only the state, relying on the slot being blank already. Each kind of tween falls back on
// the other free list before the pool grows.
uint32_t TweenManager::Impl::Allocate(bool sequence) {
  if (freeSlots.empty() && freeTimelines.empty()) Grow();
  // Sequences prefer slots that held one before, so a warm pool never grows a timeline.
  std::vector<uint32_t>& from =
      (sequence ? !freeTimelines.empty() : freeSlots.empty()) ? freeTimelines : freeSlots;
  uint32_t i = from.back();
  from.pop_back();
  Slot& s = At(i);
  s.state = SlotState::Alive;
  if (sequence && s.items.capacity() == 0) s.items.reserve(kSequenceItems);
  return i;
}

TweenManager::Impl::Slot* TweenManager::Impl::Resolve(uint32_t index, uint32_t generation) {
  if (index >= slotCount) return nullptr;
  Slot& s = At(index);
  return s.state == SlotState::Alive && s.generation == generation ? &s : nullptr;
}

uint32_t TweenManager::Impl::NextSeed() {
  // xorshift32: a tiny stream that SetRandomSeed makes repeatable.
  rng ^= rng << 13;
  rng ^= rng >> 17;
  rng ^= rng << 5;
  return rng;
}

void TweenManager::Impl::PrepareTimelines(uint32_t count) {
  while (freeTimelines.size() < count) {
    if (freeSlots.empty()) Grow();
    const uint32_t i = freeSlots.back();
    freeSlots.pop_back();
    At(i).items.reserve(kSequenceItems);
    freeTimelines.push_back(i);
  }
}

void TweenManager::Impl::Release(uint32_t i) {
  Slot& s = At(i);
  for (auto& item : s.items) {
    if (item.tween != kNone) Release(item.tween);
  }
  s.Clear();
  (s.items.capacity() > 0 ? freeTimelines : freeSlots).push_back(i);
}

void TweenManager::Impl::Sweep() {
  size_t kept = 0;
  for (size_t k = 0; k < roots.size(); ++k) {
    uint32_t i = roots[k];
    Slot& s = At(i);
    if (s.state == SlotState::Dead) {
      Release(i);
    } else if (s.state == SlotState::Alive && s.parent == kNone) {
      // Compacts in place: kept never passes k, so no unread entry is overwritten and creation
      // order holds.
      roots[kept++] = i;
    }
  }
  roots.resize(kept);
}

// ---- driving ----------------------------------------------------------------

bool TweenManager::Impl::Interrupted() const {
  // Outside Drive there is no tween to interrupt.
  if (ctxRoot == kNone) return false;
  const Slot& r = At(ctxRoot);
  return r.state != SlotState::Alive || r.stamp != ctxStamp;
}

// The result says whether the caller may go on, not whether a callback ran: an empty or silenced
// callback still gives true while the driven tween is undisturbed.
bool TweenManager::Impl::Fire(TweenCallback& callback) {
  if (callback && silent == 0) callback();
  return !Interrupted();
}

// Call it inside Drive, since the tween it kills is the driven root. A slot without a check counts
// as alive.
bool TweenManager::Impl::TargetAlive(Slot& s) {
  if (!s.alive || s.alive()) return true;
  // The tweened object is gone: the whole top-level tween dies without a word.
  if (ctxRoot != kNone) Kill(ctxRoot, true);
  return false;
}

void TweenManager::Impl::Advance(uint32_t i, float dt) {
  Drive(i, [&] {
    Slot& s = At(i);
    if (s.delayElapsed < s.delay) {
      s.delayElapsed += dt;
      if (s.delayElapsed < s.delay) return;
      // Time beyond the delay goes into the tween instead of being lost: with delay 1, 0.9 waited
      // and dt 0.25, it moves on by 0.15.
      dt = s.delayElapsed - s.delay;
      s.delayElapsed = s.delay;
    } else if (dt <= 0.0f && s.started) {
      return;  // frozen time: nothing moves, nothing to write
    }
    // A tween that has not started gets here even with dt 0, so frozen time does not hold back its
    // start. When Forward returns false something else took over, and its completion must not be
    // acted on. With autoKill off the slot stays alive and Update skips it until it is restarted.
    if (Forward(i, std::max(0.0f, dt)) && s.complete && s.autoKill) Kill(i, false);
  });
}

void TweenManager::Impl::Complete(uint32_t i) {
  Slot& s = At(i);
  if (s.Endless()) {
    Log::Warning("Tween::Complete ignored: the tween loops for ever");
    return;
  }
  ++s.stamp;
  Drive(i, [&] {
    if (!TargetAlive(s)) return;
    s.delayElapsed = s.delay;
    // An infinite step outlasts whatever time and loops remain, so no remainder has to be worked
    // out. Endless tweens were turned away above because they have no end to reach.
    if (Forward(i, std::numeric_limits<float>::infinity()) && s.complete && s.autoKill) Kill(i, false);
  });
}

void TweenManager::Impl::Kill(uint32_t i, bool silentKill) {
  Slot& s = At(i);
  // Makes a second kill harmless, even from within onKill, so that callback runs at most once per
  // tween.
  if (s.state != SlotState::Alive) return;
  // The stamp stops an update in progress; the new generation turns existing handles inert at
  // once, so inside onKill the tween already reads as inactive.
  ++s.stamp;
  ++s.generation;
  s.state = SlotState::Dead;
  // Children go first, so their onKill callbacks run before the parent's.
  for (size_t k = 0; k < s.items.size(); ++k) {
    if (s.items[k].tween != kNone) Kill(s.items[k].tween, silentKill);
  }
  // The slot is only recycled in Sweep, so the callback may run to its end safely.
  if (!silentKill && s.onKill) s.onKill();
}

void TweenManager::Impl::KillWithCompletion(uint32_t i, bool complete) {
  Slot& s = At(i);
  if (complete && !s.Endless() && !s.complete) {
    // With autoKill off, Complete leaves the slot alive and the Kill below is what ends it, also
    // when completion was cut short. Endless and already complete tweens skip straight to that
    // Kill.
    bool autoKill = s.autoKill;
    s.autoKill = false;
    Complete(i);
    s.autoKill = autoKill;
  }
  Kill(i, false);
}

// ---- public -----------------------------------------------------------------

TweenManager::TweenManager() : _impl(std::make_unique<Impl>()) {}
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Default() {
  // Never destroyed: handles and callbacks held by static objects may outlive main.
  static TweenManager* instance = new TweenManager();
  return *instance;
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
  Impl& m = *_impl;
  if (m.updating) {
    Log::Error("TweenManager::Update called from inside a tween callback; ignored");
    return;
  }
  m.updating = true;
  // Tweens created by callbacks during this pass wait for the next update.
  size_t count = m.roots.size();
  // Walks by index because a callback may add to roots, which can move its storage. States are
  // checked on arrival, as an earlier tween's callback may have killed or paused this one.
  for (size_t k = 0; k < count; ++k) {
    uint32_t i = m.roots[k];
    tween_detail::Slot& s = m.At(i);
    if (s.state != SlotState::Alive || s.parent != kNone || s.paused || s.complete) continue;
    if (s.alive && !s.alive()) {
      // A silent kill: onKill does not run when the target is gone.
      m.Kill(i, true);
      continue;
    }
    m.Advance(i, (s.unscaled ? unscaledDt : scaledDt) * s.timeScale);
  }
  m.Sweep();
  m.updating = false;
}

Tween TweenManager::Create(tween_detail::Mode mode, tween_detail::ValueType type, tween_detail::Getter getter,
                           tween_detail::Setter setter, const float* end, float duration,
                           const tween_detail::Oscillation* o) {
  Impl& m = *_impl;
  uint32_t i = m.Allocate(false);
  tween_detail::Slot& s = m.At(i);
  s.mode = mode;
  s.valueType = type;
  s.duration = std::max(0.0f, duration);
  s.getter = std::move(getter);
  s.setter = std::move(setter);
  // Copies four floats whatever the value type, so end must point at that many.
  if (end) std::copy(end, end + 4, s.end);
  if (o) {
    s.oscillation = *o;
    // Each shake or punch draws one seed from the shared stream, so repeating a run after
    // SetRandomSeed also needs the same creation order.
    s.seed = m.NextSeed();
    // The path already carries the motion; an ease on top would bunch it up.
    s.ease = Ease::Linear;
  }
  m.roots.push_back(i);
  return Tween(this, i, s.generation);
}

Sequence TweenManager::CreateSequence() {
  Impl& m = *_impl;
  uint32_t i = m.Allocate(true);
  tween_detail::Slot& s = m.At(i);
  s.mode = Mode::Sequence;
  // Linear, so appended items play at the times they were placed at.
  s.ease = Ease::Linear;
  m.roots.push_back(i);
  return Sequence(this, i, s.generation);
}

// A sequence of zero length with its callback at 0, so the delay does all the waiting. Killing the
// returned handle before then cancels the call.
Tween TweenManager::DelayedCall(float delay, TweenCallback callback) {
  Sequence s = CreateSequence();
  s.AppendCallback(std::move(callback));
  s.SetDelay(delay);
  return s;
}

int TweenManager::Kill(const void* target, bool complete) {
  Impl& m = *_impl;
  int killed = 0;
  // Taken before the loop, so tweens created by completion or kill callbacks are left alone.
  size_t count = m.roots.size();
  for (size_t k = 0; k < count; ++k) {
    uint32_t i = m.roots[k];
    tween_detail::Slot& s = m.At(i);
    if (s.state != SlotState::Alive || s.parent != kNone || s.target != target) continue;
    m.KillWithCompletion(i, complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  Impl& m = *_impl;
  int killed = 0;
  size_t count = m.roots.size();
  for (size_t k = 0; k < count; ++k) {
    uint32_t i = m.roots[k];
    tween_detail::Slot& s = m.At(i);
    if (s.state != SlotState::Alive || s.parent != kNone) continue;
    m.KillWithCompletion(i, complete);
    ++killed;
  }
  return killed;
}

// Paused tweens count, as do finished ones that autoKill left in place.
bool TweenManager::IsTweening(const void* target) const {
  for (uint32_t i : _impl->roots) {
    const tween_detail::Slot& s = _impl->At(i);
    if (s.state == SlotState::Alive && s.parent == kNone && s.target == target) return true;
  }
  return false;
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (uint32_t i : _impl->roots) {
    const tween_detail::Slot& s = _impl->At(i);
    if (s.state == SlotState::Alive && s.parent == kNone) ++n;
  }
  return n;
}

// Xorshift never leaves zero, since shifting and xoring zero gives zero, so a zero seed is swapped
// for the default state.
void TweenManager::SetRandomSeed(uint32_t seed) { _impl->rng = seed != 0 ? seed : 0x2545F491u; }

// Counts slots in use as well as free ones and rounds up to whole chunks: 200 gives 256.
void TweenManager::Reserve(int tweens) {
  while (_impl->slotCount < static_cast<uint32_t>(std::max(0, tweens))) _impl->Grow();
}

// Counts only free timelines: asking for 5 with 3 ready prepares 2 more.
void TweenManager::ReserveSequences(int sequences) { _impl->PrepareTimelines(static_cast<uint32_t>(std::max(0, sequences))); }

}  // namespace engine
