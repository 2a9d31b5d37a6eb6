/*
 * Connects tweens to scene transforms and to the world's frame. TweenSystem hooks the default
 * manager into the Tweens phase and empties it when the system goes away. The functions below wrap
 * a transform's accessors in a getter and setter, create the tween through Tweens, and pass it to
 * Bind, which makes sure the system exists and attaches the target and the alive check.
 */
#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/tween/TransformTweens.h>

namespace engine {

TweenSystem::TweenSystem() {
  // Needs a current world; Ensure checks for one before it asks for the extension.
  _hook = World::Current()->AddHook(FramePhase::Tweens, [] {
    TweenManager::Default().Update(Time::deltaTime(), Time::unscaledDeltaTime());
  });
}

TweenSystem::~TweenSystem() {
  // Tweens hold callables that may point into this world's objects: none survive it.
  TweenManager::Default().KillAll();
  // KillAll only marks slots dead. This zero-length update reaches Sweep, which clears them and so
  // lets go of the callables they hold.
  TweenManager::Default().Update(0, 0);
}

void TweenSystem::Ensure() {
  if (World* w = World::Current()) w->Extension<TweenSystem>();
}

namespace TransformTweens {
namespace {

// Returns a reference into v, so the same helper reads and writes. It needs a named vector, which
// is why the lambdas below copy the transform's value into a local first.
float& Component(Vector3& v, Axis a) { return a == Axis::X ? v.x : (a == Axis::Y ? v.y : v.z); }

}  // namespace

Tween Bind(Tween tween, const Object* target) {
  TweenSystem::Ensure();
  // The check holds the shared life block, not the object, so it can still read the flag after the
  // object is destroyed. The target itself is dereferenced here and must be a live object.
  std::shared_ptr<detail::LifeBlock> life = target->life();
  return tween.SetTarget(target).SetAlive([life] { return life->alive; });
}

// The getters and setters capture a raw pointer: the alive check runs before
// every write, so they never touch a destroyed transform.
Tween Move(Transform* t, Vector3 end, float d) {
  return Bind(Tweens::To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, d), t);
}
Tween LocalMove(Transform* t, Vector3 end, float d) {
  return Bind(Tweens::To([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, d), t);
}
// The setter reads the position afresh on each write and replaces one component, so the other two
// keep what other code gave them: writing 3 to X of (1, 5, 2) gives (3, 5, 2). Tweens on different
// axes can therefore run together.
Tween MoveAxis(Transform* t, Axis a, float end, float d) {
  return Bind(Tweens::To([t, a] { Vector3 p = t->position(); return Component(p, a); },
                         [t, a](float v) { Vector3 p = t->position(); Component(p, a) = v; t->SetPosition(p); },
                         end, d),
              t);
}
Tween LocalMoveAxis(Transform* t, Axis a, float end, float d) {
  return Bind(Tweens::To([t, a] { Vector3 p = t->localPosition(); return Component(p, a); },
                         [t, a](float v) {
                           Vector3 p = t->localPosition();
                           Component(p, a) = v;
                           t->SetLocalPosition(p);
                         },
                         end, d),
              t);
}
Tween Scale(Transform* t, Vector3 end, float d) {
  return Bind(Tweens::To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, d), t);
}
Tween Scale(Transform* t, float end, float d) { return Scale(t, Vector3{end, end, end}, d); }
Tween ScaleAxis(Transform* t, Axis a, float end, float d) {
  return Bind(Tweens::To([t, a] { Vector3 s = t->localScale(); return Component(s, a); },
                         [t, a](float v) { Vector3 s = t->localScale(); Component(s, a) = v; t->SetLocalScale(s); },
                         end, d),
              t);
}
// The end is an orientation, not an amount of turning: 370 degrees about one axis ends where 10
// would. Use LocalRotateBy for turns that must keep their angle.
Tween Rotate(Transform* t, Vector3 e, float d) { return RotateQuaternion(t, Quaternion::Euler(e), d); }
Tween RotateQuaternion(Transform* t, Quaternion end, float d) {
  return Bind(Tweens::To([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, d), t);
}
Tween LocalRotate(Transform* t, Vector3 e, float d) {
  return Bind(Tweens::To([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
                         Quaternion::Euler(e), d),
              t);
}
// Passes the angles on as degrees, where a quaternion would make 360 the same as 0. SetRelative
// turns them into a change from the starting rotation and has to come before the tween starts.
Tween LocalRotateBy(Transform* t, Vector3 by, float d) {
  return Bind(Tweens::RotateEuler([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
                                  by, d)
                  .SetRelative(),
              t);
}
// vib counts waypoints per second: 10 over 0.5 s gives 5 waypoints and 6 legs, with at least one
// waypoint however short the shake. With fade on, those 5 shrink from full strength to 0.2 of it,
// and the offset is zero at both ends.
Tween ShakePosition(Transform* t, float d, Vector3 s, int vib, float rnd, bool fade) {
  return Bind(Tweens::Shake([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, d, s, vib,
                            rnd, fade),
              t);
}
Tween ShakeRotation(Transform* t, float d, Vector3 s, int vib, float rnd, bool fade) {
  return Bind(Tweens::Shake([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, d, s,
                            vib, rnd, fade),
              t);
}
Tween ShakeScale(Transform* t, float d, Vector3 s, int vib, float rnd, bool fade) {
  return Bind(Tweens::Shake([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, d, s, vib, rnd,
                            fade),
              t);
}
// The first waypoint is p in full; later ones swing to alternate sides, scaled by el and a falling
// factor. With vib 10, d 0.5 and el 1 the factors are 1, -0.8, 0.6, -0.4, 0.2. With el 0 the value
// goes out once and comes back.
Tween PunchScale(Transform* t, Vector3 p, float d, int vib, float el) {
  return Bind(Tweens::Punch([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, p, d, vib, el),
              t);
}
Tween PunchPosition(Transform* t, Vector3 p, float d, int vib, float el) {
  return Bind(
      Tweens::Punch([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, p, d, vib, el), t);
}
Tween PunchRotation(Transform* t, Vector3 p, float d, int vib, float el) {
  return Bind(Tweens::Punch([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, p, d,
                            vib, el),
              t);
}
// Returns the number of top-level tweens killed; a tween inside a sequence is passed over.
int Kill(Transform* t, bool complete) { return Tweens::Kill(t, complete); }

}  // namespace TransformTweens
}  // namespace engine
