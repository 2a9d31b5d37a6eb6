// Moving tweens along their timelines: loops, sequences and their children.
#include "TweenManagerImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using tween_detail::kNone;

namespace {

constexpr float kForever = std::numeric_limits<float>::infinity();

// Progress of the current loop after yoyo and ease.
float Eased(tween_detail::Slot& s) {
  float p = s.duration > 0.0f ? std::clamp(s.elapsed / s.duration, 0.0f, 1.0f) : 1.0f;
  if (s.loopType == LoopType::Yoyo && s.completedLoops % 2 == 1) p = 1.0f - p;
  if (s.curve) return s.curve(p);
  return EvaluateEase(s.ease, p);
}

}  // namespace

bool TweenManager::Impl::Start(uint32_t i) {
  Slot& s = At(i);
  if (s.parent != kNone && !TargetAlive(s)) return false;
  s.started = true;
  tween_detail::CaptureStart(s);
  return Fire(s.onStart);
}

bool TweenManager::Impl::Render(uint32_t i) {
  Slot& s = At(i);
  if (s.IsSequence()) {
    if (s.ease == Ease::Linear) {
      // Straight from the clock: dividing and multiplying back could land a hair
      // before an item's start and hold it back a frame.
      bool back = s.loopType == LoopType::Yoyo && s.completedLoops % 2 == 1;
      return MoveChildren(i, back ? s.duration - s.elapsed : s.elapsed);
    }
    return MoveChildren(i, std::clamp(Eased(s), 0.0f, 1.0f) * s.duration);
  }
  float eased = Eased(s);
  // Top-level tweens are checked once per update before they get here.
  if (s.parent != kNone && !TargetAlive(s)) return false;
  tween_detail::RenderValue(s, eased);
  return true;
}

bool TweenManager::Impl::BeginLoop(uint32_t i) {
  Slot& s = At(i);
  if (!s.IsSequence() || s.loopType == LoopType::Yoyo) return true;
  // A restarting sequence puts every child back before playing them again.
  return RewindChildren(i);
}

bool TweenManager::Impl::Forward(uint32_t i, float seconds) {
  Slot& s = At(i);
  if (!s.started && !Start(i)) return false;
  if (s.complete) return true;
  for (;;) {
    float remaining = s.duration - s.elapsed;
    if (seconds < remaining) {
      s.elapsed += seconds;
      return Render(i) && Fire(s.onUpdate);
    }
    seconds -= remaining;
    s.elapsed = s.duration;
    if (!Render(i) || !Fire(s.onUpdate)) return false;
    ++s.completedLoops;
    bool finished = !s.Endless() && s.completedLoops >= s.loops;
    s.complete = finished;
    if (!Fire(s.onStepComplete)) return false;
    if (finished) return Fire(s.onComplete);
    s.elapsed = 0.0f;
    if (!BeginLoop(i)) return false;
    // Endless zero-length loops advance one step per update instead of spinning here.
    if (s.duration <= 0.0f && s.Endless()) return true;
  }
}

bool TweenManager::Impl::Seek(uint32_t i, float position) {
  Slot& s = At(i);
  ++silent;
  bool ok = true;
  if (!s.started) {
    s.started = true;
    tween_detail::CaptureStart(s);
  }
  int loop = s.duration > 0.0f ? static_cast<int>(std::floor(std::max(0.0f, position) / s.duration)) : 0;
  if (!s.Endless()) loop = std::min(loop, std::max(0, s.loops - 1));
  s.completedLoops = loop;
  s.elapsed = std::clamp(position - s.duration * static_cast<float>(loop), 0.0f, s.duration);
  s.complete = false;
  ok = Render(i);
  --silent;
  return ok;
}

bool TweenManager::Impl::Rewind(uint32_t i) {
  Slot& s = At(i);
  s.elapsed = 0.0f;
  s.completedLoops = 0;
  s.complete = false;
  if (s.IsSequence()) return RewindChildren(i);
  return !s.started || Render(i);
}

bool TweenManager::Impl::RewindChildren(uint32_t i) {
  Slot& s = At(i);
  // Last to first, so where several items drive one value the earliest start value wins.
  for (size_t k = s.items.size(); k-- > 0;) {
    tween_detail::SequenceItem& item = s.items[k];
    item.fired = false;
    if (item.tween != kNone && At(item.tween).started && !Rewind(item.tween)) return false;
  }
  s.sequenceTime = 0.0f;
  return true;
}

bool TweenManager::Impl::MoveChildren(uint32_t i, float time) {
  Slot& s = At(i);
  float previous = s.sequenceTime;
  s.sequenceTime = time;
  if (time >= previous) {
    // Items are sorted by start, so everything after the first unreached one is unreached too.
    for (size_t k = 0; k < s.items.size(); ++k) {
      tween_detail::SequenceItem& item = s.items[k];
      if (item.start > time) break;
      if (item.tween == kNone) {
        if (!item.fired) {
          item.fired = true;
          if (!Fire(item.callback)) return false;
        }
        continue;
      }
      Slot& child = At(item.tween);
      if (child.complete) continue;
      float local = time - item.start;
      float step = local >= item.length ? kForever : std::max(0.0f, local - child.Position());
      if (!Forward(item.tween, step)) return false;
    }
    return true;
  }
  for (size_t k = s.items.size(); k-- > 0;) {
    tween_detail::SequenceItem& item = s.items[k];
    if (item.tween == kNone) {
      if (item.start >= time) item.fired = false;
      continue;
    }
    if (!At(item.tween).started) continue;
    if (!Seek(item.tween, std::clamp(time - item.start, 0.0f, item.length))) return false;
  }
  return true;
}

}  // namespace engine
