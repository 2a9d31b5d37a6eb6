/*
 * Connects a game object to an animator runtime: it builds a playback from the assigned controller
 * asset, binds it to the object's transform and forwards parameter, state and layer calls.
 * EnsurePlayback sits in front of these calls, so the playback is created on demand and replaced
 * once the asset differs. While enabled, the component is registered with AnimatorSystem, whose
 * frame walk calls Step. Without a controller, setters and Play warn once, while getters quietly
 * return defaults.
 */
#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorControllerAsset.h>
#include <engine/anim/AnimatorRuntime.h>
#include <engine/anim/AnimatorSystem.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>

#include "ComponentEventReceiver.h"
#include "TransformBinding.h"

namespace engine {

// Everything tied to one controller asset. The receiver is connected at construction, the binding
// only by Animator::Bind, which is why bound starts out false.
struct Animator::Playback {
  Playback(AnimatorControllerAsset* asset, GameObject* owner)
      : source(asset), receiver(owner), runtime(asset->controller()) {
    runtime.SetEventReceiver(&receiver);
  }
  // Compared by address with the current asset to notice a change of controller.
  AnimatorControllerAsset* source;
  // Declared before the runtime, which points at both.
  anim_detail::TransformBinding binding;
  anim_detail::ComponentEventReceiver receiver;
  AnimatorRuntime runtime;
  bool bound = false;
  // True while runtime.Update is on the call stack; this object must not be destroyed during that
  // time.
  bool updating = false;
};

Animator::Animator() = default;

Animator::~Animator() {
  // The system keeps a plain pointer to this component, which its next walk would otherwise still
  // step.
  if (_system) _system->Remove(this);
}

void Animator::Fields(FieldVisitor& f) {
  f("_controller", _controller)("_speed", _speed)("_unscaledTime", _unscaledTime)(
      "_keepStateOnDisable", _keepStateOnDisable);
}

// Returns the playback for the current asset, or null without an asset or a game object. A changed
// asset gets a new Playback, so parameter values and states of the old one are not carried over.
Animator::Playback* Animator::EnsurePlayback() const {
  AnimatorControllerAsset* asset = _controller.get();
  if (_playback && _playback->source == asset) return _playback.get();
  if (_playback) {
    // An animation event can change the controller from inside the old runtime's Update.
    // Destroying the playback here would pull the object from under that call, so it is parked
    // instead.
    if (_playback->updating) _retired = std::move(_playback);
    else _playback.reset();
  }
  if (!asset || !gameObject()) return nullptr;
  _playback = std::make_unique<Playback>(asset, gameObject());
  return _playback.get();
}

Animator::Playback* Animator::PlaybackFor(const char* operation) {
  Playback* p = EnsurePlayback();
  // Only the first failing call is reported, so a setter called every frame does not fill the log.
  if (!p && !_reportedIdle) {
    _reportedIdle = true;
    Log::Warning(std::string("Animator.") + operation + ": the animator on '" +
                 (gameObject() ? gameObject()->path() : std::string("?")) + "' has no controller");
  }
  return p;
}

// Used for the first bind and for later ones, when the binding has gone stale or Rebind asks for
// it.
void Animator::Bind(Playback& p) {
  p.binding.Attach(transform());
  p.runtime.Bind(&p.binding);
  p.bound = true;
}

void Animator::OnCreated() { EnsurePlayback(); }

void Animator::OnEnabled() {
  // A playback that is already bound and not stale is left alone, so turning the component off and
  // on does not resolve its properties again.
  if (Playback* p = EnsurePlayback(); p && (!p->bound || p->binding.stale())) Bind(*p);
  World::Current()->Extension<AnimatorSystem>().Add(this);
}

void Animator::OnDisabled() {
  if (_system) _system->Remove(this);
  // Parameters, layer states and layer weights go back to their defaults; the playback and its
  // binding stay in place either way.
  if (_playback && !_keepStateOnDisable) _playback->runtime.Reset();
}

void Animator::SetController(AnimatorControllerAsset* controller) {
  // The path goes with it, so that copies made by Instantiate find the same asset.
  _controller.Set(controller, controller ? controller->assetPath() : std::string());
  Playback* p = EnsurePlayback();
  // On an inactive component the bind is left to OnEnabled or the next Update, which both see that
  // bound is still false.
  if (p && isActiveAndEnabled()) Bind(*p);
}

// Reaches the runtime at the next Update, which copies it there before advancing.
void Animator::SetSpeed(float speed) { _speed = speed; }

// Binds even if the binding does not report itself stale.
void Animator::Rebind() {
  if (Playback* p = EnsurePlayback()) Bind(*p);
}

void Animator::Step() {
  float dt = _unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  // A paused game holds its poses, and triggers set meanwhile wait for time to run again.
  if (dt <= 0.0f) return;
  Update(dt);
}

// May also be called directly with a time step of the caller's choice. The zero check of Step is
// not repeated here, so Update(0) still runs the layers.
void Animator::Update(float deltaTime) {
  Playback* p = EnsurePlayback();
  if (!p) return;
  // The runtime refuses nested updates too, but stopping here names the object in the message and
  // keeps the inner call from clearing the updating flag while the outer one still runs.
  if (p->updating) {
    Log::Error("Animator.Update on '" + gameObject()->path() + "' from one of its own animation events; ignored");
    return;
  }
  // Covers a playback that EnsurePlayback has just created as well as a binding gone stale since
  // the last frame.
  if (!p->bound || p->binding.stale()) Bind(*p);
  p->runtime.SetSpeed(_speed);
  p->updating = true;
  p->runtime.Update(deltaTime);
  // Cleared before _retired is released, since p may point at the playback parked there.
  p->updating = false;
  _retired.reset();
}

// ------------------------------------------------------------------ parameters and states

void Animator::SetTrigger(std::string_view name) {
  if (Playback* p = PlaybackFor("SetTrigger")) p->runtime.SetTrigger(name);
}
void Animator::SetTrigger(int id) {
  if (Playback* p = PlaybackFor("SetTrigger")) p->runtime.SetTrigger(id);
}
void Animator::ResetTrigger(std::string_view name) {
  if (Playback* p = PlaybackFor("ResetTrigger")) p->runtime.ResetTrigger(name);
}
void Animator::ResetTrigger(int id) {
  if (Playback* p = PlaybackFor("ResetTrigger")) p->runtime.ResetTrigger(id);
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Playback* p = PlaybackFor("SetBool")) p->runtime.SetBool(name, value);
}
void Animator::SetBool(int id, bool value) {
  if (Playback* p = PlaybackFor("SetBool")) p->runtime.SetBool(id, value);
}
bool Animator::GetBool(std::string_view name) const {
  Playback* p = EnsurePlayback();
  return p && p->runtime.GetBool(name);
}
bool Animator::GetBool(int id) const {
  Playback* p = EnsurePlayback();
  return p && p->runtime.GetBool(id);
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Playback* p = PlaybackFor("SetInteger")) p->runtime.SetInteger(name, value);
}
void Animator::SetInteger(int id, int value) {
  if (Playback* p = PlaybackFor("SetInteger")) p->runtime.SetInteger(id, value);
}
int Animator::GetInteger(std::string_view name) const {
  Playback* p = EnsurePlayback();
  return p ? p->runtime.GetInteger(name) : 0;
}
int Animator::GetInteger(int id) const {
  Playback* p = EnsurePlayback();
  return p ? p->runtime.GetInteger(id) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Playback* p = PlaybackFor("SetFloat")) p->runtime.SetFloat(name, value);
}
void Animator::SetFloat(int id, float value) {
  if (Playback* p = PlaybackFor("SetFloat")) p->runtime.SetFloat(id, value);
}
float Animator::GetFloat(std::string_view name) const {
  Playback* p = EnsurePlayback();
  return p ? p->runtime.GetFloat(name) : 0.0f;
}
float Animator::GetFloat(int id) const {
  Playback* p = EnsurePlayback();
  return p ? p->runtime.GetFloat(id) : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
  Playback* p = EnsurePlayback();
  return p && p->runtime.HasParameter(name);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (Playback* p = PlaybackFor("Play")) p->runtime.Play(stateName, layer, normalizedTime);
}
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  if (Playback* p = PlaybackFor("Play")) p->runtime.Play(stateNameHash, layer, normalizedTime);
}
bool Animator::HasState(int layer, int stateNameHash) const {
  Playback* p = EnsurePlayback();
  return p && p->runtime.HasState(layer, stateNameHash);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  Playback* p = EnsurePlayback();
  return p ? p->runtime.GetCurrentStateInfo(layer) : AnimatorStateInfo{};
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  Playback* p = EnsurePlayback();
  return p ? p->runtime.GetNextStateInfo(layer) : AnimatorStateInfo{};
}
AnimatorClipInfoList Animator::GetCurrentAnimatorClipInfo(int layer) const {
  Playback* p = EnsurePlayback();
  return p ? p->runtime.GetCurrentClipInfo(layer) : AnimatorClipInfoList{};
}
bool Animator::IsInTransition(int layer) const {
  Playback* p = EnsurePlayback();
  return p && p->runtime.IsInTransition(layer);
}

int Animator::layerCount() const {
  Playback* p = EnsurePlayback();
  return p ? p->runtime.GetLayerCount() : 0;
}
int Animator::GetLayerIndex(std::string_view name) const {
  Playback* p = EnsurePlayback();
  // The same -1 that the runtime gives for an unknown layer name, so callers need to test one
  // value only.
  return p ? p->runtime.GetLayerIndex(name) : -1;
}
float Animator::GetLayerWeight(int layer) const {
  Playback* p = EnsurePlayback();
  return p ? p->runtime.GetLayerWeight(layer) : 0.0f;
}
void Animator::SetLayerWeight(int layer, float weight) {
  if (Playback* p = PlaybackFor("SetLayerWeight")) p->runtime.SetLayerWeight(layer, weight);
}

}  // namespace engine

using engine::Animator;
ENGINE_REGISTER_COMPONENT(Animator)
