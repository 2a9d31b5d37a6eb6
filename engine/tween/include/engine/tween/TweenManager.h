#pragma once
// Owns the tween pool and drives it once per frame, after routines and before
// animators. Tweens read and write their values through getter/setter
// callables, so the engine's objects (transforms, images, materials) get their
// shortcuts as thin wrappers on top of this. Main thread only.
#include <engine/math/Quaternion.h>
#include <engine/math/Vector.h>
#include <engine/tween/Sequence.h>
#include <engine/tween/Tween.h>
#include <engine/tween/TweenValue.h>

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

namespace tween_detail {

/// How a pooled tween turns progress into a value.
enum class Mode : uint8_t { Lerp, Slerp, Euler, ShakePosition, ShakeRotation, PunchPosition, PunchRotation, Sequence };

using Getter = InlineFunction<void(float*)>;
using Setter = InlineFunction<void(const float*)>;

struct Oscillation {
  Vector3 amount;  ///< shake strength or punch vector (degrees for rotations)
  int vibrato = 10;
  float randomness = 90.0f;
  float elasticity = 1.0f;
  bool fadeOut = true;
};

template <class T, class G>
Getter EraseGetter(G&& getter) {
  return [g = std::forward<G>(getter)](float* out) mutable { ValueTraits<T>::Pack(static_cast<T>(g()), out); };
}
template <class T, class S>
Setter EraseSetter(S&& setter) {
  return [s = std::forward<S>(setter)](const float* in) mutable { s(ValueTraits<T>::Unpack(in)); };
}

}  // namespace tween_detail

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The manager the frame loop drives; Tweens:: creates its tweens here. Lives for the whole process.
  static TweenManager& Default();

  /// Advances every playing tween: scaledDt (seconds, 0 while the game is frozen) for ordinary
  /// tweens, unscaledDt for those with SetUpdate(true). Killed tweens return to the pool here.
  void Update(float scaledDt, float unscaledDt);

  /// Tweens a value from what `getter` returns when the tween starts to `endValue` over
  /// `duration` seconds. Quaternions take the shortest arc. Types: float, int, Vector2,
  /// Vector3, Color, Quaternion (the getter's return type decides).
  template <class G, class S>
  Tween To(G getter, S setter, std::type_identity_t<tween_detail::ValueOf<G>> endValue, float duration) {
    using T = tween_detail::ValueOf<G>;
    static_assert(tween_detail::Tweenable<T>, "tweenable types: float, int, Vector2, Vector3, Color, Quaternion");
    float end[4] = {};
    tween_detail::ValueTraits<T>::Pack(endValue, end);
    tween_detail::Mode mode = std::is_same_v<T, Quaternion> ? tween_detail::Mode::Slerp : tween_detail::Mode::Lerp;
    return Create(mode, tween_detail::ValueTraits<T>::type, tween_detail::EraseGetter<T>(std::move(getter)),
                  tween_detail::EraseSetter<T>(std::move(setter)), end, duration, nullptr);
  }

  /// Rotates through Euler angles (degrees) rather than the shortest arc, so 360 is a full
  /// turn. With SetRelative the angles are added to the current ones (z alone spins about
  /// the local forward axis).
  template <class G, class S>
  Tween RotateEuler(G getter, S setter, Vector3 endEulerDegrees, float duration) {
    static_assert(std::is_same_v<tween_detail::ValueOf<G>, Quaternion>, "RotateEuler tweens a Quaternion");
    float end[4] = {endEulerDegrees.x, endEulerDegrees.y, endEulerDegrees.z, 0.0f};
    return Create(tween_detail::Mode::Euler, tween_detail::ValueType::Quaternion,
                  tween_detail::EraseGetter<Quaternion>(std::move(getter)),
                  tween_detail::EraseSetter<Quaternion>(std::move(setter)), end, duration, nullptr);
  }

  /// Shakes around the value at start and ends on it. Vector3 getters shake positions or
  /// scales by up to `strength` per axis; Quaternion getters shake rotations by up to
  /// `strength` degrees per Euler axis. vibrato: direction changes per second (10 is lively);
  /// randomness: 0..180 degrees of deviation from a straight back-and-forth (90 typical);
  /// fadeOut: the amplitude falls to 0 over the tween. Linear ease unless told otherwise.
  template <class G, class S>
  Tween Shake(G getter, S setter, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
              bool fadeOut = true) {
    return Oscillate<G, S>(std::move(getter), std::move(setter), duration, true,
                           {strength, vibrato, randomness, 1.0f, fadeOut});
  }
  template <class G, class S>
  Tween Shake(G getter, S setter, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
              bool fadeOut = true) {
    return Shake(std::move(getter), std::move(setter), duration, Vector3(strength, strength, strength), vibrato,
                 randomness, fadeOut);
  }

  /// Knocks the value by `punch` and springs back to it, overshooting by up to elasticity
  /// (0..1) of the punch, `vibrato` swings per second. Ends on the value at start.
  template <class G, class S>
  Tween Punch(G getter, S setter, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f) {
    return Oscillate<G, S>(std::move(getter), std::move(setter), duration, false,
                           {punch, vibrato, 0.0f, elasticity, true});
  }

  /// An empty sequence, playing; fill it in the same frame.
  Sequence CreateSequence();
  /// Runs `callback` after `delay` seconds (scaled time unless SetUpdate(true)).
  Tween DelayedCall(float delay, TweenCallback callback);

  /// Kills every top-level tween (not those inside sequences) whose SetTarget is `target`; returns how many.
  int Kill(const void* target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const void* target) const;
  /// Tweens alive outside sequences (a sequence counts once).
  int ActiveCount() const;
  /// Seeds the pattern of shakes created from now on.
  void SetRandomSeed(uint32_t seed);
  /// Grows the pool to hold `tweens` without allocating later.
  void Reserve(int tweens);
  /// Makes `sequences` free slots ready to hold a sequence (its item list sized), so that
  /// the first sequences of a run allocate nothing either. For loading time.
  void ReserveSequences(int sequences);

 private:
  friend class Tween;
  friend class Sequence;
  struct Impl;

  template <class G, class S>
  Tween Oscillate(G getter, S setter, float duration, bool shake, const tween_detail::Oscillation& o) {
    using T = tween_detail::ValueOf<G>;
    static_assert(std::is_same_v<T, Vector3> || std::is_same_v<T, Quaternion>,
                  "shakes and punches tween a Vector3 (position, scale) or a Quaternion (rotation)");
    using tween_detail::Mode;
    constexpr bool rotation = std::is_same_v<T, Quaternion>;
    Mode mode = shake ? (rotation ? Mode::ShakeRotation : Mode::ShakePosition)
                      : (rotation ? Mode::PunchRotation : Mode::PunchPosition);
    return Create(mode, tween_detail::ValueTraits<T>::type, tween_detail::EraseGetter<T>(std::move(getter)),
                  tween_detail::EraseSetter<T>(std::move(setter)), nullptr, duration, &o);
  }

  Tween Create(tween_detail::Mode mode, tween_detail::ValueType type, tween_detail::Getter getter,
               tween_detail::Setter setter, const float* end, float duration, const tween_detail::Oscillation* o);

  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
