/*
 * Plays an animator controller without knowing about components. The controller is compiled once
 * at construction, and each layer gets a state machine that works on the compiled data and the
 * shared parameters. Update first advances the layers and collects the events they cross, then
 * mixes the layers into one pose and writes it, and delivers the events last. Calls that take a
 * name hash it first and then follow the same route as those that take an id.
 */
#include <engine/anim/AnimationClip.h>
#include <engine/anim/AnimatorController.h>
#include <engine/anim/AnimatorRuntime.h>
#include <engine/anim/IAnimationEventReceiver.h>
#include <engine/platform/Log.h>

#include "CompiledController.h"
#include "LayerMachine.h"
#include "ParameterStore.h"
#include "PoseMixer.h"

#include <algorithm>
#include <string>

namespace engine {

using namespace anim_detail;

namespace {

// Enough for every event of a busy frame; the queue only grows past it once.
constexpr size_t ReservedEvents = 32;

// Makes sure that the source is never null, since the rest of the runtime dereferences it without
// a check.
std::shared_ptr<const AnimatorController> OrEmpty(std::shared_ptr<const AnimatorController> controller) {
  if (controller) return controller;
  Log::Error("AnimatorRuntime created without a controller; it will animate nothing");
  return std::make_shared<const AnimatorController>();
}

}  // namespace

// Members are initialised in the order of their declaration: compiled reads *source and parameters
// reads compiled. Reordering the fields would use them before they are built.
struct AnimatorRuntime::Impl {
  explicit Impl(std::shared_ptr<const AnimatorController> c)
      : source(OrEmpty(std::move(c))), compiled(*source), parameters(compiled) {
    // One machine and one weight per compiled layer, so the same index fits all three lists.
    for (size_t i = 0; i < compiled.layers.size(); ++i) {
      layers.emplace_back(compiled, static_cast<int>(i));
      weights.push_back(compiled.layers[i].defaultWeight);
    }
    events.reserve(ReservedEvents);
  }

  // Guards the vectors that are indexed by layer. Negative numbers fail as well; Play handles them
  // before it asks.
  bool ValidLayer(int layer, const char* operation) const {
    if (layer >= 0 && layer < static_cast<int>(layers.size())) return true;
    Log::Error(std::string(operation) + ": animator layer " + std::to_string(layer) + " does not exist in '" +
               source->name + "'");
    return false;
  }

  // A negative state stands for no state and gives a default info. The normalized time is not
  // wrapped here: a time of 3 in a state of length 2 gives 1.5.
  AnimatorStateInfo Info(int state, double time) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const CompiledState& s = compiled.states[state];
    info.nameHash = s.nameHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = static_cast<float>(time / s.length);
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
  }

  // A negative layer searches the layers from 0 upwards and plays the state in the first one that
  // has it; otherwise only the given layer is searched. The name serves only the warning.
  void Play(int hash, std::string_view name, int layer, float normalizedTime) {
    if (layer >= 0 && !ValidLayer(layer, "Play")) return;
    int first = layer >= 0 ? layer : 0;
    // Without layers this is -1, so the loop is skipped and the warning follows.
    int last = layer >= 0 ? layer : static_cast<int>(layers.size()) - 1;
    for (int l = first; l <= last; ++l) {
      int state = compiled.FindState(l, hash);
      if (state < 0) continue;
      layers[l].Play(state, normalizedTime);
      return;
    }
    // Gives 'Run' in quotes for a call by name and #123 for a call by hash.
    std::string label = name.empty() ? std::string("#") : std::string("'");
    label += name.empty() ? std::to_string(hash) : std::string(name);
    if (!name.empty()) label += '\'';
    Log::Warning("Play: animator state " + label + " not found in '" + source->name + "'");
  }

  // Shares ownership of the controller, as compiled states point at their clips with plain
  // pointers.
  std::shared_ptr<const AnimatorController> source;
  CompiledController compiled;
  ParameterStore parameters;
  std::vector<LayerMachine> layers;
  std::vector<float> weights;
  PoseMixer pose;
  IAnimationEventReceiver* receiver = nullptr;
  // Events crossed in the latest Update. Clearing the vector keeps its capacity, so later frames
  // reuse the memory.
  std::vector<const AnimationEvent*> events;
  float speed = 1;
  bool dispatching = false;
};

AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorController> controller)
    : _impl(std::make_unique<Impl>(std::move(controller))) {}
AnimatorRuntime::~AnimatorRuntime() = default;
AnimatorRuntime::AnimatorRuntime(AnimatorRuntime&&) noexcept = default;
AnimatorRuntime& AnimatorRuntime::operator=(AnimatorRuntime&&) noexcept = default;

const AnimatorController& AnimatorRuntime::GetController() const { return *_impl->source; }

namespace {
using Type = AnimatorParameterType;
}

// Find gets the expected type along with the hash; a negative index means there is nothing to set
// and the call has no effect. Triggers share the storage of bools, so setting one stores true and
// resetting it stores false.
void AnimatorRuntime::SetTrigger(std::string_view name) {
  int i = _impl->parameters.Find(AnimatorStringToHash(name), Type::Trigger, name, "SetTrigger");
  if (i >= 0) _impl->parameters.SetBool(i, true);
}
void AnimatorRuntime::SetTrigger(int id) {
  int i = _impl->parameters.Find(id, Type::Trigger, {}, "SetTrigger");
  if (i >= 0) _impl->parameters.SetBool(i, true);
}
void AnimatorRuntime::ResetTrigger(std::string_view name) {
  int i = _impl->parameters.Find(AnimatorStringToHash(name), Type::Trigger, name, "ResetTrigger");
  if (i >= 0) _impl->parameters.SetBool(i, false);
}
void AnimatorRuntime::ResetTrigger(int id) {
  int i = _impl->parameters.Find(id, Type::Trigger, {}, "ResetTrigger");
  if (i >= 0) _impl->parameters.SetBool(i, false);
}
void AnimatorRuntime::SetBool(std::string_view name, bool value) {
  int i = _impl->parameters.Find(AnimatorStringToHash(name), Type::Bool, name, "SetBool");
  if (i >= 0) _impl->parameters.SetBool(i, value);
}
void AnimatorRuntime::SetBool(int id, bool value) {
  int i = _impl->parameters.Find(id, Type::Bool, {}, "SetBool");
  if (i >= 0) _impl->parameters.SetBool(i, value);
}
// A failed lookup reads as false here, and as 0 in the number getters below.
bool AnimatorRuntime::GetBool(std::string_view name) const {
  int i = _impl->parameters.Find(AnimatorStringToHash(name), Type::Bool, name, "GetBool");
  return i >= 0 && _impl->parameters.GetBool(i);
}
bool AnimatorRuntime::GetBool(int id) const {
  int i = _impl->parameters.Find(id, Type::Bool, {}, "GetBool");
  return i >= 0 && _impl->parameters.GetBool(i);
}
void AnimatorRuntime::SetInteger(std::string_view name, int value) {
  int i = _impl->parameters.Find(AnimatorStringToHash(name), Type::Int, name, "SetInteger");
  if (i >= 0) _impl->parameters.SetInt(i, value);
}
void AnimatorRuntime::SetInteger(int id, int value) {
  int i = _impl->parameters.Find(id, Type::Int, {}, "SetInteger");
  if (i >= 0) _impl->parameters.SetInt(i, value);
}
int AnimatorRuntime::GetInteger(std::string_view name) const {
  int i = _impl->parameters.Find(AnimatorStringToHash(name), Type::Int, name, "GetInteger");
  return i >= 0 ? _impl->parameters.GetInt(i) : 0;
}
int AnimatorRuntime::GetInteger(int id) const {
  int i = _impl->parameters.Find(id, Type::Int, {}, "GetInteger");
  return i >= 0 ? _impl->parameters.GetInt(i) : 0;
}
void AnimatorRuntime::SetFloat(std::string_view name, float value) {
  int i = _impl->parameters.Find(AnimatorStringToHash(name), Type::Float, name, "SetFloat");
  if (i >= 0) _impl->parameters.SetFloat(i, value);
}
void AnimatorRuntime::SetFloat(int id, float value) {
  int i = _impl->parameters.Find(id, Type::Float, {}, "SetFloat");
  if (i >= 0) _impl->parameters.SetFloat(i, value);
}
float AnimatorRuntime::GetFloat(std::string_view name) const {
  int i = _impl->parameters.Find(AnimatorStringToHash(name), Type::Float, name, "GetFloat");
  return i >= 0 ? _impl->parameters.GetFloat(i) : 0.0f;
}
float AnimatorRuntime::GetFloat(int id) const {
  int i = _impl->parameters.Find(id, Type::Float, {}, "GetFloat");
  return i >= 0 ? _impl->parameters.GetFloat(i) : 0.0f;
}
// Asks by hash alone, so a parameter of whatever type counts.
bool AnimatorRuntime::HasParameter(std::string_view name) const {
  return _impl->parameters.Has(AnimatorStringToHash(name));
}

int AnimatorRuntime::GetLayerCount() const { return static_cast<int>(_impl->layers.size()); }

// Compares hashes, and the first layer that matches wins.
int AnimatorRuntime::GetLayerIndex(std::string_view name) const {
  int hash = AnimatorStringToHash(name);
  for (size_t i = 0; i < _impl->compiled.layers.size(); ++i)
    if (_impl->compiled.layers[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

float AnimatorRuntime::GetLayerWeight(int layer) const {
  return _impl->ValidLayer(layer, "GetLayerWeight") ? _impl->weights[layer] : 0.0f;
}

void AnimatorRuntime::SetLayerWeight(int layer, float weight) {
  // The weight of layer 0 cannot be changed: Update applies that layer at full strength whatever
  // is stored for it.
  if (!_impl->ValidLayer(layer, "SetLayerWeight") || layer == 0) return;
  // Kept within 0 to 1; a weight of 1.5 is stored as 1.
  _impl->weights[layer] = Mathf::Clamp01(weight);
}

void AnimatorRuntime::Play(std::string_view stateName, int layer, float normalizedTime) {
  _impl->Play(AnimatorStringToHash(stateName), stateName, layer, normalizedTime);
}

void AnimatorRuntime::Play(int stateNameHash, int layer, float normalizedTime) {
  _impl->Play(stateNameHash, {}, layer, normalizedTime);
}

bool AnimatorRuntime::HasState(int layer, int stateNameHash) const {
  return _impl->compiled.FindState(layer, stateNameHash) >= 0;
}

AnimatorStateInfo AnimatorRuntime::GetCurrentStateInfo(int layer) const {
  if (!_impl->ValidLayer(layer, "GetCurrentStateInfo")) return {};
  const LayerMachine& m = _impl->layers[layer];
  return _impl->Info(m.CurrentState(), m.CurrentTime());
}

AnimatorStateInfo AnimatorRuntime::GetNextStateInfo(int layer) const {
  if (!_impl->ValidLayer(layer, "GetNextStateInfo")) return {};
  const LayerMachine& m = _impl->layers[layer];
  // Outside a transition there is no next state, so the info stays at its defaults.
  return m.InTransition() ? _impl->Info(m.NextState(), m.NextTime()) : AnimatorStateInfo{};
}

bool AnimatorRuntime::IsInTransition(int layer) const {
  return _impl->ValidLayer(layer, "IsInTransition") && _impl->layers[layer].InTransition();
}

AnimatorClipInfoList AnimatorRuntime::GetCurrentClipInfo(int layer) const {
  AnimatorClipInfoList list;
  if (!_impl->ValidLayer(layer, "GetCurrentClipInfo")) return list;
  const LayerMachine& m = _impl->layers[layer];
  if (m.CurrentState() < 0) return list;
  // During a transition at 0.25 the current clip is listed with 0.75 and the next with 0.25.
  // States without a clip are left out, so the list can be empty or its weights add up to less
  // than 1.
  float fade = m.TransitionWeight();
  if (const AnimationClip* clip = _impl->compiled.states[m.CurrentState()].clip) list.Add({clip, 1.0f - fade});
  if (m.InTransition())
    if (const AnimationClip* clip = _impl->compiled.states[m.NextState()].clip) list.Add({clip, fade});
  return list;
}

void AnimatorRuntime::Bind(IAnimationBinding* binding) { _impl->pose.Bind(binding, _impl->compiled); }

// The receiver is not owned: it must outlive its use here or be replaced by null, which drops the
// events.
void AnimatorRuntime::SetEventReceiver(IAnimationEventReceiver* receiver) { _impl->receiver = receiver; }

void AnimatorRuntime::SetSpeed(float speed) { _impl->speed = speed; }
float AnimatorRuntime::GetSpeed() const { return _impl->speed; }

void AnimatorRuntime::Update(float deltaTime) {
  Impl& impl = *_impl;
  if (impl.dispatching) {
    Log::Error("AnimatorRuntime::Update called from an animation event of the same animator; ignored");
    return;
  }
  // Both factors are held at zero or above, so a negative speed stops playback and does not
  // reverse it. A step of 0.02 at speed 0.5 advances the layers by 0.01.
  float step = std::max(0.0f, deltaTime) * std::max(0.0f, impl.speed);
  impl.events.clear();
  for (LayerMachine& layer : impl.layers) layer.Advance(step, impl.parameters, impl.events);

  // Without a binding the layers still advance and events still fire; only the pose is skipped.
  if (impl.pose.IsBound()) {
    impl.pose.BeginFrame();
    for (size_t i = 0; i < impl.layers.size(); ++i)
      impl.pose.ApplyLayer(impl.compiled, impl.layers[i], i == 0 ? 1.0f : impl.weights[i]);
    impl.pose.Write();
  }

  // A nested Update would clear and refill the event list while this loop walks it, so the flag
  // makes it return early.
  impl.dispatching = true;
  for (const AnimationEvent* e : impl.events) {
    // Checked for each event, because a handler may take the receiver away during delivery.
    if (!impl.receiver) break;
    impl.receiver->OnAnimationEvent(*e);
  }
  impl.dispatching = false;
}

// Speed, binding and event receiver are kept; only parameters, layer machines and layer weights
// return to their starting values.
void AnimatorRuntime::Reset() {
  _impl->parameters.Reset();
  for (LayerMachine& layer : _impl->layers) layer.Reset();
  for (size_t i = 0; i < _impl->layers.size(); ++i) _impl->weights[i] = _impl->compiled.layers[i].defaultWeight;
}

}  // namespace engine
