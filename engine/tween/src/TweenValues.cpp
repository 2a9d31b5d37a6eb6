/*
 * Turns a tween's eased progress into the value its setter receives. The start and end are fixed
 * first, by CaptureStart when the tween starts or earlier by ApplyFrom, and both derive `change`
 * from them. RenderValue then works from `start` and `change` without calling the getter, so it
 * gives meaningful values only after one of those two has run.
 */
#include "TweenSlot.h"

#include <engine/platform/Log.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace engine::tween_detail {
namespace {

int Components(ValueType t) {
  switch (t) {
    case ValueType::Float:
    case ValueType::Int: return 1;
    case ValueType::Vector2: return 2;
    case ValueType::Vector3: return 3;
    case ValueType::Color:
    case ValueType::Quaternion: return 4;
  }
  return 1;
}

Quaternion Q(const float* f) { return {f[0], f[1], f[2], f[3]}; }
void Store(Quaternion q, float* f) { f[0] = q.x, f[1] = q.y, f[2] = q.z, f[3] = q.w; }

// The rotation from start to end as axis and angle, taking the shorter way round.
void ComputeArc(Slot& s) {
  // The turn is expressed in the start's own frame, which is why RenderValue multiplies it on the
  // right of the start.
  Quaternion d = Quaternion::Inverse(Q(s.start).normalized()) * Q(s.end).normalized();
  // q and -q are the same rotation; a negative w means a turn above 180 degrees, so flipping the
  // signs picks the shorter way.
  if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
  Vector3 axis(d.x, d.y, d.z);
  float sinHalf = axis.magnitude();
  float angle = 2.0f * std::atan2(sinHalf, d.w) * Mathf::Rad2Deg;
  // A turn near zero has no usable axis and dividing would blow up; any unit axis serves, as the
  // angle is about zero.
  axis = sinHalf > 1e-7f ? axis / sinHalf : Vector3::forward();
  s.change[0] = axis.x, s.change[1] = axis.y, s.change[2] = axis.z, s.change[3] = angle;
}

void ComputeChange(Slot& s) {
  if (s.mode == Mode::Slerp) {
    ComputeArc(s);
    return;
  }
  for (int i = 0; i < 4; ++i) s.change[i] = s.end[i] - s.start[i];
}

// The value the getter reports, in the slot's own terms (Euler mode works in angles).
void ReadCurrent(Slot& s, float* out) {
  s.getter(out);
  if (s.mode == Mode::Euler) {
    Vector3 e = Q(out).eulerAngles();
    out[0] = e.x, out[1] = e.y, out[2] = e.z, out[3] = 0.0f;
  }
}

// end := start (+) offset, the way relative values combine for the slot's mode.
void AddRelative(Slot& s, const float* base, float* value) {
  // Quaternion order matters: the offset goes on the right, as a turn in the base's own frame.
  if (s.mode == Mode::Slerp) {
    Store(Q(base) * Q(value), value);
    return;
  }
  for (int i = 0; i < 4; ++i) value[i] += base[i];
}

}  // namespace

// Rebuilds the slot in place with default fields. The generation survives, and so does the item
// vector's storage, emptied but ready for reuse; both must be taken out before the destructor
// runs.
void Slot::Clear() {
  uint32_t keepGeneration = generation;
  std::vector<SequenceItem> keepItems = std::move(items);
  keepItems.clear();
  this->~Slot();
  new (this) Slot();
  generation = keepGeneration;
  items = std::move(keepItems);
}

// Run this once per tween, as the `started` checks in the timeline ensure: a second call would add
// the start to a relative end again. Start 5 with offset 3 gives end 8, change 3.
void CaptureStart(Slot& s) {
  if (s.mode == Mode::Sequence) return;
  if (!s.startKnown) {
    float current[4] = {};
    ReadCurrent(s, current);
    std::copy(current, current + 4, s.start);
    bool oscillates = s.mode != Mode::Lerp && s.mode != Mode::Slerp && s.mode != Mode::Euler;
    if (s.relative && !oscillates) AddRelative(s, s.start, s.end);
  }
  ComputeChange(s);
}

// With a value, the tween runs from it to the end; with null, it runs from the end back to the
// current value. Current 10 and end 3 play 3 to 10, or 13 to 10 when relative. `value` must point
// to four floats. Rejected calls leave the slot untouched.
bool ApplyFrom(Slot& s, ValueType type, const float* value) {
  if (s.mode != Mode::Lerp && s.mode != Mode::Slerp && s.mode != Mode::Euler) {
    Log::Error("Tween::From: shakes, punches and sequences have no start value to set");
    return false;
  }
  if (s.started) {
    Log::Error("Tween::From: the tween has already started");
    return false;
  }
  if (value) {
    bool numeric = (type == ValueType::Float || type == ValueType::Int) &&
                   (s.valueType == ValueType::Float || s.valueType == ValueType::Int);
    bool euler = s.mode == Mode::Euler && type == ValueType::Vector3;
    if (type != s.valueType && !numeric && !euler) {
      Log::Error("Tween::From: the value's type differs from the tweened type");
      return false;
    }
  }
  float current[4] = {};
  ReadCurrent(s, current);
  if (value) {
    std::copy(value, value + 4, s.start);
    if (s.relative) AddRelative(s, s.start, s.end);
  } else {
    std::copy(s.end, s.end + 4, s.start);
    if (s.relative) AddRelative(s, current, s.start);
    std::copy(current, current + 4, s.end);
  }
  // The end is absolute now, and CaptureStart must neither add the offset again nor replace the
  // start with the getter's value.
  s.relative = false;
  s.startKnown = true;
  ComputeChange(s);
  // Shows the start value at once rather than at the first update.
  RenderValue(s, 0.0f);
  return true;
}

void RenderValue(Slot& s, float eased) {
  // Incremental loops continue where the last one ended: start 10, change 4, two loops done and
  // eased 0.5 give 10 + 4 * 2.5 = 20.
  float k = s.loopType == LoopType::Incremental ? static_cast<float>(s.completedLoops) : 0.0f;
  float out[4] = {};
  switch (s.mode) {
    case Mode::Lerp: {
      int n = Components(s.valueType);
      for (int i = 0; i < n; ++i) out[i] = s.start[i] + s.change[i] * (k + eased);
      if (s.snapping) {
        for (float& f : out) f = std::round(f);
      }
      break;
    }
    case Mode::Slerp: {
      Quaternion turn = Quaternion::AngleAxis(s.change[3] * (k + eased), {s.change[0], s.change[1], s.change[2]});
      Store(Q(s.start) * turn, out);
      break;
    }
    case Mode::Euler: {
      // Angles move per axis without seeking the shorter way: 0 to 350 turns through 350 degrees.
      Vector3 e(s.start[0] + s.change[0] * (k + eased), s.start[1] + s.change[1] * (k + eased),
                s.start[2] + s.change[2] * (k + eased));
      if (s.snapping) e = {std::round(e.x), std::round(e.y), std::round(e.z)};
      Store(Quaternion::Euler(e), out);
      s.setter(out);
      return;
    }
    case Mode::ShakePosition:
    case Mode::PunchPosition: {
      // The offset is added to the captured start, not the current value, so it doesn't pile up
      // between frames.
      Vector3 o = OscillationOffset(s.oscillation, s.mode == Mode::ShakePosition, s.seed, s.duration, eased, s.leg);
      out[0] = s.start[0] + o.x, out[1] = s.start[1] + o.y, out[2] = s.start[2] + o.z;
      break;
    }
    case Mode::ShakeRotation:
    case Mode::PunchRotation: {
      Vector3 o = OscillationOffset(s.oscillation, s.mode == Mode::ShakeRotation, s.seed, s.duration, eased, s.leg);
      Store(Q(s.start) * Quaternion::Euler(o), out);
      s.setter(out);
      return;
    }
    case Mode::Sequence: return;
  }
  s.setter(out);
}

}  // namespace engine::tween_detail
