/*
 * Flattens a controller into arrays linked by index, in three passes: parameters first, then the
 * states and clips of all layers, then the transitions. The order matters because a transition
 * resolves its destination and its conditions through FindState and FindParameter, which search
 * what the earlier passes have filled. Broken input does not stop the compile: the problem is
 * logged, and the faulty transition or duplicate parameter is left out. The result keeps raw
 * pointers to the source's clips and their events, so those must outlive it and stay unchanged.
 */
#include "CompiledController.h"

#include <engine/anim/AnimationClip.h>
#include <engine/anim/AnimatorHash.h>
#include <engine/math/Mathf.h>
#include <engine/platform/Log.h>

#include <algorithm>
#include <string>

namespace engine::anim_detail {
namespace {

bool IsNumeric(AnimatorParameterType t) { return t == AnimatorParameterType::Float || t == AnimatorParameterType::Int; }

// If and IfNot need a bool or a trigger, the comparing modes need a float or an int.
// ParameterStore::Holds relies on this, since it picks the value to read by mode.
bool ModeFitsType(AnimatorConditionMode mode, AnimatorParameterType type) {
  bool boolean = mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
  return boolean ? !IsNumeric(type) : IsNumeric(type);
}

class Compiler {
 public:
  Compiler(const AnimatorController& source, CompiledController& out) : _source(source), _out(out) {}

  void Run() {
    CompileParameters();
    for (size_t i = 0; i < _source.layers.size(); ++i) CompileLayerStates(static_cast<int>(i));
    for (size_t i = 0; i < _source.layers.size(); ++i) CompileLayerTransitions(static_cast<int>(i));
  }

 private:
  void Error(const std::string& what) { Log::Error("Animator controller '" + _source.name + "': " + what); }

  void CompileParameters() {
    for (const AnimatorParameter& p : _source.parameters) {
      int hash = AnimatorStringToHash(p.name);
      // Compared by hash, so two different names with the same hash would be reported as
      // duplicates too. Skipping the later one keeps hashes unique in the array.
      if (_out.FindParameter(hash) >= 0) {
        Error("duplicate parameter '" + p.name + "', the first one is used");
        continue;
      }
      _out.parameters.push_back({hash, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
  }

  // States that share a clip share one compiled entry, found by pointer, so the clip's events are
  // sorted once. A state without a clip gets -1.
  int ClipIndex(const AnimationClip* clip) {
    if (!clip) return -1;
    for (size_t i = 0; i < _out.clips.size(); ++i)
      if (_out.clips[i].clip == clip) return static_cast<int>(i);
    CompiledClip compiled;
    compiled.clip = clip;
    compiled.length = EffectiveClipLength(*clip);
    for (const AnimationEvent& e : clip->events) compiled.events.push_back(&e);
    // Stable, so events at the same time keep the order they have in the clip and fire in that
    // order.
    std::stable_sort(compiled.events.begin(), compiled.events.end(),
                     [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
    _out.clips.push_back(std::move(compiled));
    return static_cast<int>(_out.clips.size()) - 1;
  }

  void CompileLayerStates(int layerIndex) {
    const AnimatorLayer& layer = _source.layers[layerIndex];
    CompiledLayer compiled;
    compiled.nameHash = AnimatorStringToHash(layer.name);
    compiled.defaultWeight = layerIndex == 0 ? 1.0f : Mathf::Clamp01(layer.defaultWeight);
    compiled.firstState = static_cast<int>(_out.states.size());
    // The layer goes in before its states because FindState reads its range from here; stateCount
    // then grows with each state, so the duplicate check sees the states added so far.
    _out.layers.push_back(compiled);
    for (const AnimatorState& s : layer.states) {
      int hash = AnimatorStringToHash(s.name);
      // A duplicate is still added. CompileLayerTransitions pairs source state s with firstState +
      // s, and a gap would shift the transitions of all later states. Lookups by name stop at the
      // first match.
      if (_out.FindState(layerIndex, hash) >= 0) {
        Error("layer '" + layer.name + "' has two states named '" + s.name + "', the first one is used");
      }
      CompiledState state;
      state.nameHash = hash;
      state.tagHash = AnimatorStringToHash(s.tag);
      state.clip = s.clip.get();
      state.clipIndex = ClipIndex(state.clip);
      state.speed = s.speed;
      state.loop = s.loop == AnimatorLoopMode::Loop || (s.loop == AnimatorLoopMode::FromClip && s.clip && s.clip->loop);
      // A state without a clip still needs a cycle length for exit times and relative fades, so it
      // counts as 1 s long.
      state.length = state.clipIndex >= 0 ? _out.clips[state.clipIndex].length : 1.0f;
      _out.states.push_back(state);
      ++_out.layers.back().stateCount;
    }
    CompiledLayer& back = _out.layers.back();
    if (back.stateCount > 0) {
      back.defaultState = back.firstState;
      // An empty name quietly keeps the first state as the default; an unknown name keeps it too,
      // but is logged.
      if (!layer.defaultState.empty()) {
        int found = _out.FindState(layerIndex, AnimatorStringToHash(layer.defaultState));
        if (found >= 0)
          back.defaultState = found;
        else
          Error("layer '" + layer.name + "' has no default state '" + layer.defaultState + "'");
      }
    }
  }

  // Transitions of one source lie side by side, so a first index and a count describe them. With
  // 10 transitions present, two Any State ones take 10 and 11, and the layer's first state starts
  // at 12. Rejected ones append nothing and leave no hole.
  void CompileLayerTransitions(int layerIndex) {
    const AnimatorLayer& layer = _source.layers[layerIndex];
    CompiledLayer& compiled = _out.layers[layerIndex];
    compiled.firstAnyTransition = static_cast<int>(_out.transitions.size());
    for (const AnimatorTransition& t : layer.anyStateTransitions)
      if (AddTransition(layerIndex, "Any State", t, true)) ++compiled.anyTransitionCount;
    for (size_t s = 0; s < layer.states.size(); ++s) {
      CompiledState& state = _out.states[compiled.firstState + s];
      state.firstTransition = static_cast<int>(_out.transitions.size());
      for (const AnimatorTransition& t : layer.states[s].transitions)
        if (AddTransition(layerIndex, layer.states[s].name, t, false)) ++state.transitionCount;
    }
  }

  // Returns whether the transition was appended; the callers count accepted ones by this result.
  bool AddTransition(int layerIndex, const std::string& from, const AnimatorTransition& t, bool anyState) {
    const std::string where = "transition " + from + " -> " + t.destination + " in layer '" +
                              _source.layers[layerIndex].name + "'";
    int destination = _out.FindState(layerIndex, AnimatorStringToHash(t.destination));
    if (destination < 0) {
      Error(where + " leads to a state that does not exist; it is ignored");
      return false;
    }
    // Exit times are dropped for Any State, so such a transition with an exit time but no
    // conditions is rejected just below. Without that check it would fire on the first test.
    bool hasExitTime = t.hasExitTime && !anyState;
    if (!hasExitTime && t.conditions.empty()) {
      Error(where + " has neither conditions nor an exit time; it is ignored");
      return false;
    }
    CompiledTransition compiled;
    compiled.destination = destination;
    compiled.firstCondition = static_cast<int>(_out.conditions.size());
    for (const AnimatorCondition& c : t.conditions) {
      int parameter = _out.FindParameter(AnimatorStringToHash(c.parameter));
      if (parameter < 0 || !ModeFitsType(c.mode, _out.parameters[parameter].type)) {
        Error(where + (parameter < 0 ? " tests the unknown parameter '" : " tests the parameter '") + c.parameter +
              (parameter < 0 ? "'" : "' in a way its type does not allow") + "; it is ignored");
        // Takes back the conditions already appended for this transition. If it began at 5 and its
        // third condition is bad, entries 5 and 6 go and the size is 5 again. The whole transition
        // is dropped, as leaving out one condition would let it fire too easily.
        _out.conditions.resize(compiled.firstCondition);
        return false;
      }
      _out.conditions.push_back({c.mode, parameter, c.threshold});
    }
    compiled.conditionCount = static_cast<int>(t.conditions.size());
    compiled.hasExitTime = hasExitTime;
    compiled.exitTime = t.exitTime;
    compiled.fixedDuration = t.hasFixedDuration;
    compiled.duration = std::max(0.0f, t.duration);
    compiled.offset = t.offset;
    // The flag restricts Any State transitions alone; a state's own transition back to itself is
    // kept as written.
    compiled.canTransitionToSelf = t.canTransitionToSelf || !anyState;
    _out.transitions.push_back(compiled);
    return true;
  }

  const AnimatorController& _source;
  CompiledController& _out;
};

}  // namespace

// Written so that zero, negative and NaN lengths all fail the comparison and give 1 s.
float EffectiveClipLength(const AnimationClip& clip) { return clip.length > 1e-4f ? clip.length : 1.0f; }

// The arrays start empty here, and the compiler calls this object's own Find methods while filling
// them.
CompiledController::CompiledController(const AnimatorController& controller) { Compiler(controller, *this).Run(); }

int CompiledController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int CompiledController::FindState(int layer, int nameHash) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const CompiledLayer& l = layers[layer];
  for (int i = l.firstState; i < l.firstState + l.stateCount; ++i)
    if (states[i].nameHash == nameHash) return i;
  return -1;
}

}  // namespace engine::anim_detail
