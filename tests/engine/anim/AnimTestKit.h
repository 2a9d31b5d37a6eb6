/*
 * Builds clips, events, states and transitions in one call each, and plays the part of the objects
 * an animator runtime talks to. A test assembles a controller from the builders, hands the runtime
 * a RecordingBinding and an EventRecorder, and afterwards reads what was written or fired. Binding
 * values are reached through integer handles: Resolve turns a target into a handle, and GetValue
 * and SetValue take that handle.
 */
#pragma once
// Small builders and recorders shared by the animator tests.
#include <engine/anim/AnimationClip.h>
#include <engine/anim/AnimatorController.h>
#include <engine/anim/IAnimationBinding.h>
#include <engine/anim/IAnimationEventReceiver.h>
#include <engine/platform/Log.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace animtest {

using namespace engine;

// Returned as mutable, so a test can add curves and events to a clip that states hold as const.
inline std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  return clip;
}

inline AnimationEvent Event(float time, std::string method, int arg = 0) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(method);
  e.intParameter = arg;
  return e;
}

inline AnimatorState State(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  return s;
}

inline AnimatorParameter Param(std::string name, AnimatorParameterType type) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = type;
  return p;
}

/// A transition that switches at once when its conditions hold.
inline AnimatorTransition On(std::string destination, std::vector<AnimatorCondition> conditions) {
  AnimatorTransition t;
  t.destination = std::move(destination);
  t.conditions = std::move(conditions);
  t.duration = 0;
  return t;
}

// Carries no conditions: the exit time alone lets it switch, and duration 0 leaves out the fade.
inline AnimatorTransition AtExitTime(std::string destination, float exitTime) {
  AnimatorTransition t;
  t.destination = std::move(destination);
  t.hasExitTime = true;
  t.exitTime = exitTime;
  t.duration = 0;
  return t;
}

inline AnimatorCondition If(std::string parameter) { return {AnimatorConditionMode::If, std::move(parameter), 0}; }

/// Stores what the runtime writes, per target, and how often it asked to resolve one.
class RecordingBinding : public IAnimationBinding {
 public:
  using Key = std::tuple<std::string, AnimatedProperty, std::string>;

  /// Declares a target with its rest value; undeclared targets do not resolve.
  void Add(std::string path, AnimatedProperty property, Vector4 rest, std::string floatName = {}) {
    // The handle is the index the value is about to get, so it must be taken before push_back: the
    // first target gets 0, the second 1.
    _handles[{std::move(path), property, std::move(floatName)}] = static_cast<int>(_values.size());
    _values.push_back(rest);
  }
  int Resolve(const AnimationTarget& t) override {
    ++resolveCalls;
    auto it = _handles.find({std::string(t.path), t.property, std::string(t.floatName)});
    return it == _handles.end() ? InvalidHandle : it->second;
  }
  // Indexes without a range check, so the handle must come from Resolve and must not be
  // InvalidHandle.
  Vector4 GetValue(int handle) override { return _values[handle]; }
  void SetValue(int handle, const Vector4& value) override {
    ++setCalls;
    _values[handle] = value;
  }
  // Looks the target up without raising resolveCalls, so a test's own reads leave the counts
  // alone. An undeclared target makes at() throw.
  Vector4 Value(const std::string& path, AnimatedProperty property, const std::string& floatName = {}) const {
    return _values[_handles.at({path, property, floatName})];
  }

  int resolveCalls = 0;
  int setCalls = 0;

 private:
  std::map<Key, int> _handles;
  std::vector<Vector4> _values;
};

class EventRecorder : public IAnimationEventReceiver {
 public:
  // Keeps names in firing order, duplicates included. push_back may allocate, so a test that
  // counts allocations has to reserve room first.
  void OnAnimationEvent(const AnimationEvent& e) override { fired.push_back(e.functionName); }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& f : fired) n += f == name;
    return n;
  }
  std::vector<std::string> fired;
};

/// Counts warnings and errors logged while it lives, and keeps stderr quiet.
class LogCounter {
 public:
  LogCounter() {
    Log::SetConsoleEcho(false);
    // The listener holds this object's address, which is why the destructor has to remove it.
    _id = Log::AddListener([this](std::string_view, std::string_view, LogType type) {
      if (type == LogType::Warning) ++warnings;
      if (type == LogType::Error) ++errors;
    });
  }
  ~LogCounter() {
    Log::RemoveListener(_id);
    Log::SetConsoleEcho(true);
  }
  int warnings = 0;
  int errors = 0;

 private:
  uint64_t _id;
};

}  // namespace animtest
