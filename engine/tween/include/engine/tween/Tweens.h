/*
 * Each call forwards to TweenManager::Default(), moving its callables along. Tweens made here thus
 * share one manager, which a Sequence requires of the tweens it takes in, and the search by target
 * covers that manager alone.
 */
#pragma once
// Shortcuts onto the default tween manager, the one the frame loop drives.
#include <engine/tween/TweenManager.h>

namespace engine::Tweens {

// The getter alone decides the value type: type_identity_t takes endValue out of deduction, so a
// braced list or another convertible type still works as the end.
template <class G, class S>
Tween To(G getter, S setter, std::type_identity_t<tween_detail::ValueOf<G>> endValue, float duration) {
  return TweenManager::Default().To(std::move(getter), std::move(setter), endValue, duration);
}
template <class G, class S>
Tween RotateEuler(G getter, S setter, Vector3 endEulerDegrees, float duration) {
  return TweenManager::Default().RotateEuler(std::move(getter), std::move(setter), endEulerDegrees, duration);
}
template <class G, class S, class Strength>
Tween Shake(G getter, S setter, float duration, Strength strength, int vibrato = 10, float randomness = 90.0f,
            bool fadeOut = true) {
  return TweenManager::Default().Shake(std::move(getter), std::move(setter), duration, strength, vibrato, randomness,
                                       fadeOut);
}
template <class G, class S>
Tween Punch(G getter, S setter, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f) {
  return TweenManager::Default().Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
}
inline Sequence CreateSequence() { return TweenManager::Default().CreateSequence(); }
inline Tween DelayedCall(float delay, TweenCallback callback) {
  return TweenManager::Default().DelayedCall(delay, std::move(callback));
}
// Compares target pointers of top-level tweens only and returns how many it killed. Null matches
// those that never had a target set.
inline int Kill(const void* target, bool complete = false) { return TweenManager::Default().Kill(target, complete); }
inline bool IsTweening(const void* target) { return TweenManager::Default().IsTweening(target); }

}  // namespace engine::Tweens
