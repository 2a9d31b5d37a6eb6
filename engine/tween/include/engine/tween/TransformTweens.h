#pragma once
// Tween shortcuts on transforms. Each tween is tied to its transform: it dies
// silently when the object is destroyed, and Kill(transform) stops them all.
#include <engine/core/World.h>
#include <engine/core/fwd.h>
#include <engine/tween/Tweens.h>

namespace engine {

/// Drives the default tween manager in the world's tween phase; made on first use.
class TweenSystem : public WorldExtension {
 public:
  TweenSystem();
  ~TweenSystem() override;
  /// Makes sure the current world drives tweens.
  static void Ensure();

 private:
  int _hook = 0;
};

namespace TransformTweens {

enum class Axis { X, Y, Z };

Tween Move(Transform* t, Vector3 end, float duration);
Tween LocalMove(Transform* t, Vector3 end, float duration);
Tween MoveAxis(Transform* t, Axis axis, float end, float duration);
Tween LocalMoveAxis(Transform* t, Axis axis, float end, float duration);
Tween Scale(Transform* t, Vector3 end, float duration);
Tween Scale(Transform* t, float end, float duration);
Tween ScaleAxis(Transform* t, Axis axis, float end, float duration);
/// To a world rotation given as Euler degrees (shortest way).
Tween Rotate(Transform* t, Vector3 endEuler, float duration);
Tween LocalRotate(Transform* t, Vector3 endEuler, float duration);
Tween RotateQuaternion(Transform* t, Quaternion end, float duration);
/// Turns by Euler degrees through every angle on the way (a 360 makes a full turn).
Tween LocalRotateBy(Transform* t, Vector3 byEuler, float duration);
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
/// Kills every tween tied to `t`; with `complete` they jump to their end first.
int Kill(Transform* t, bool complete = false);

/// Ties any tween to an object's life (for shortcuts on other components).
Tween Bind(Tween tween, const Object* target);

}  // namespace TransformTweens
}  // namespace engine
