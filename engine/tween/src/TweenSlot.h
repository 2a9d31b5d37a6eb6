#pragma once
// One pooled tween: timing, value, callbacks and, for sequences, the timeline.
#include <engine/tween/TweenManager.h>

#include <cstdint>
#include <vector>

namespace engine::tween_detail {

inline constexpr uint32_t kNone = 0xffffffffu;

enum class SlotState : uint8_t { Free, Alive, Dead };

struct SequenceItem {
  float start = 0.0f;      // seconds into the sequence
  float length = 0.0f;     // all loops of the tween; 0 for callbacks
  uint32_t tween = kNone;  // child slot, or kNone for a callback
  TweenCallback callback;
  bool fired = false;
};

/// The shake or punch leg last walked, so waypoints are computed once per leg.
struct OscillationLeg {
  int index = -1;
  uint32_t seed = 0;
  Vector3 from, to;
};

struct Slot {
  // Read every frame: kept together at the front.
  uint32_t generation = 1;
  // Bumped by every outside control (kill, restart, complete, goto) so a running
  // update notices it was overtaken from inside a callback.
  uint32_t stamp = 0;
  SlotState state = SlotState::Free;
  Mode mode = Mode::Lerp;
  ValueType valueType = ValueType::Float;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool started = false;
  bool complete = false;
  bool paused = false;
  bool autoKill = true;
  bool unscaled = false;
  bool relative = false;
  bool snapping = false;
  bool startKnown = false;  // From() fixed the start value
  uint32_t parent = kNone;

  float duration = 0.0f;
  float delay = 0.0f;
  float delayElapsed = 0.0f;
  float elapsed = 0.0f;
  float timeScale = 1.0f;
  int loops = 1;
  int completedLoops = 0;

  // Lerp/Euler: start, end and change per component. Slerp: start and end
  // quaternions; change holds the rotation axis and its angle in degrees.
  float start[4] = {};
  float change[4] = {};
  float end[4] = {};

  Setter setter;
  TweenAliveCheck alive;
  TweenCallback onUpdate;
  EaseCurve curve;

  // Read when starting, finishing or shaking.
  Getter getter;
  TweenCallback onStart, onStepComplete, onComplete, onKill;
  const void* target = nullptr;
  Oscillation oscillation;
  uint32_t seed = 0;
  OscillationLeg leg;

  std::vector<SequenceItem> items;  // sorted by start; keeps its capacity across reuse
  float sequenceTime = 0.0f;        // where the children were last moved to
  float lastItemStart = 0.0f;       // for Join

  bool IsSequence() const { return mode == Mode::Sequence; }
  bool Endless() const { return loops < 0; }
  float TotalLength() const { return duration * static_cast<float>(loops < 0 ? 1 : loops); }
  float Position() const { return duration * static_cast<float>(completedLoops) + elapsed; }

  /// Back to a blank slot; the generation survives so old handles stay inert.
  void Clear();
};

/// Value side of a tween (TweenValues.cpp).
void CaptureStart(Slot& s);
/// Fixes the start for From(); `value` null means "from the end value".
bool ApplyFrom(Slot& s, ValueType type, const float* value);
/// Writes the value for eased progress `eased` of the current loop through the setter.
void RenderValue(Slot& s, float eased);

/// Offset of a shake or punch at progress t in [0, 1] (ShakePath.cpp).
Vector3 OscillationOffset(const Oscillation& o, bool shake, uint32_t seed, float duration, float t,
                          OscillationLeg& leg);

}  // namespace engine::tween_detail
