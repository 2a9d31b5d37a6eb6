#pragma once
// A handle to one pooled tween or sequence. Handles are small values: copy them
// freely. Once the tween is killed (or finished with auto-kill) every handle to
// it goes inert, even after its slot is reused by another tween.
#include <engine/tween/Ease.h>
#include <engine/tween/InlineFunction.h>
#include <engine/tween/TweenValue.h>

#include <cstdint>

namespace engine {

class TweenManager;
namespace tween_detail {
struct Slot;
}

enum class LoopType {
  Restart,      ///< every loop starts again from the start value
  Yoyo,         ///< odd loops run backwards, so the value goes back and forth
  Incremental,  ///< every loop starts where the previous one ended
};

using TweenCallback = InlineFunction<void()>;
/// Answers whether the tweened object still exists; checked before every update.
using TweenAliveCheck = InlineFunction<bool()>;
/// Custom ease: linear progress 0..1 in, eased progress out (should map 0→0, 1→1).
using EaseCurve = InlineFunction<float(float)>;

class Tween {
 public:
  Tween() = default;

  /// False once killed, or once finished with auto-kill on.
  bool IsActive() const;
  /// Active, not paused and not finished.
  bool IsPlaying() const;
  /// Reached its end (only observable with SetAutoKill(false)).
  bool IsComplete() const;
  /// Seconds of one loop, without delay.
  float Duration() const;
  /// Seconds into the current loop.
  float Elapsed() const;
  int CompletedLoops() const;

  Tween& SetEase(Ease ease);
  Tween& SetEase(EaseCurve curve);
  /// loops: number of plays, -1 for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Seconds before the start value is read and the tween begins; counted once, not per loop.
  Tween& SetDelay(float seconds);
  /// The end value is an offset from the start value (read when the tween starts).
  Tween& SetRelative(bool relative = true);
  /// Plays from the end value to the current one; the target jumps to the end value now.
  Tween& From();
  /// Plays from `value` to the end value; the target jumps to `value` now.
  template <tween_detail::Tweenable T>
  Tween& From(const T& value) {
    float packed[4] = {};
    tween_detail::ValueTraits<T>::Pack(value, packed);
    return FromValue(tween_detail::ValueTraits<T>::type, packed);
  }
  /// With false, a finished tween stays alive (paused at its end) until Restart or Kill.
  Tween& SetAutoKill(bool autoKill);
  /// With true, runs on unscaled time and keeps going while the game's time scale is 0.
  Tween& SetUpdate(bool unscaledTime);
  /// Multiplies this tween's time (1 = normal, 2 = twice as fast).
  Tween& SetTimeScale(float scale);
  /// Identifies the tweened object for TweenManager::Kill(target); never dereferenced.
  Tween& SetTarget(const void* target);
  /// A tween whose check answers false is killed silently: no further setter call, no callbacks.
  Tween& SetAlive(TweenAliveCheck alive);
  /// Rounds every component of the value to a whole number.
  Tween& SetSnapping(bool snapping = true);
  /// Fixes the random pattern of a shake (otherwise drawn from the manager's seed).
  Tween& SetSeed(uint32_t seed);

  /// When the tween begins, after its delay (once).
  Tween& OnStart(TweenCallback callback);
  /// After every change of value.
  Tween& OnUpdate(TweenCallback callback);
  /// At the end of every loop.
  Tween& OnStepComplete(TweenCallback callback);
  /// When the last loop ends (never for endless loops).
  Tween& OnComplete(TweenCallback callback);
  /// When killed, also after a natural end with auto-kill; not when its target died.
  Tween& OnKill(TweenCallback callback);

  /// Stops the tween; with complete, it first jumps to its end and fires OnComplete.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  /// Back to the start value and playing again; includeDelay waits the delay again.
  void Restart(bool includeDelay = true);
  /// Jumps to the end (all loops) and fires OnComplete; ignored for endless loops.
  void Complete();
  /// Jumps to `seconds` of the whole tween (loops laid end to end) without callbacks.
  void Goto(float seconds, bool andPlay = false);

  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  friend class TweenManager;
  friend class Sequence;
  Tween(TweenManager* manager, uint32_t index, uint32_t generation)
      : _manager(manager), _index(index), _generation(generation) {}
  Tween& FromValue(tween_detail::ValueType type, const float* value);
  /// The live slot, or null once the tween is gone.
  tween_detail::Slot* Live() const;
  /// The live slot if outside controls may act on it (not a sequence's child).
  tween_detail::Slot* Controllable(const char* what) const;

  TweenManager* _manager = nullptr;
  uint32_t _index = 0;
  uint32_t _generation = 0;
};

}  // namespace engine
