/*
 * Plays one layer by moving the time of the current state and, during a cross-fade, of the next
 * one. Each Advance first collects the events crossed, then finishes a fade that is due, and only
 * then looks for a transition, which may begin a new fade or switch at once. A next state of -1
 * means that no fade is running. Times are kept as unwrapped clip seconds, so loops can be counted
 * from them. Parameters are read to test transitions and changed just by using up triggers.
 */
#include "LayerMachine.h"

#include <engine/anim/AnimationClip.h>

#include <algorithm>
#include <cmath>

namespace engine::anim_detail {
namespace {

// A huge step over a tiny looping clip would otherwise walk millions of cycles for events.
constexpr long long MaxEventCyclesPerStep = 64;

// With exit time 0.75, a step from 1.7 to 1.8 gives k = floor(1.05) = 1, and 1.75 lies past 1.7,
// so it counts; the next step from 1.8 does not. Without a loop, or from 1.0 up, the test stays
// true once the time is reached, so conditions may come true later.
bool ExitTimeReached(const CompiledState& state, double previousNormalized, double normalized, float exitTime) {
  if (state.loop && exitTime < 1.0f) {
    // Once per loop: some k + exitTime must lie in (previous, now].
    double k = std::floor(normalized - exitTime);
    return k >= 0 && k + exitTime > previousNormalized;
  }
  return normalized >= exitTime;
}

}  // namespace

LayerMachine::LayerMachine(const CompiledController& controller, int layer) : _controller(&controller), _layer(layer) {
  Reset();
}

void LayerMachine::Reset() {
  _next = -1;
  _current = _controller->layers[_layer].defaultState;
  _currentTime = 0;
  _currentEntered = true;
}

// Drops a running fade. The state must be a valid index, as it is used unchecked; 0.5 in a 2 s
// state starts at 1 s.
void LayerMachine::Play(int state, float normalizedTime) {
  _next = -1;
  _current = state;
  _currentTime = static_cast<double>(normalizedTime) * _controller->states[state].length;
  _currentEntered = true;
}

float LayerMachine::TransitionWeight() const {
  if (_next < 0 || _fadeDuration <= 0) return 0.0f;
  return static_cast<float>(std::min(1.0, _fadeElapsed / _fadeDuration));
}

void LayerMachine::Advance(float deltaTime, ParameterStore& parameters, std::vector<const AnimationEvent*>& events) {
  // A layer without states has no default state and stays idle.
  if (_current < 0) return;
  const auto& states = _controller->states;
  double previous = _currentTime;
  _currentTime += static_cast<double>(deltaTime) * states[_current].speed;
  CollectEvents(_current, previous, _currentTime, _currentEntered, events);
  _currentEntered = false;

  if (_next >= 0) {
    double previousNext = _nextTime;
    _nextTime += static_cast<double>(deltaTime) * states[_next].speed;
    CollectEvents(_next, previousNext, _nextTime, _nextEntered, events);
    _nextEntered = false;
    _fadeElapsed += deltaTime;
    if (_fadeElapsed < _fadeDuration) return;  // no new transition while cross-fading
    // The fade is over: the next state takes over at the time it has already reached. The start of
    // its own step comes along, so the exit time test below covers exactly what this state played
    // in this step.
    _current = _next;
    _currentTime = _nextTime;
    previous = previousNext;
    _next = -1;
  }
  double length = states[_current].length;
  TryTransitions(previous / length, _currentTime / length, parameters);
}

// Any State transitions go before the state's own, and within each group the first match in source
// order wins.
void LayerMachine::TryTransitions(double previousNormalized, double normalized, ParameterStore& parameters) {
  const CompiledLayer& layer = _controller->layers[_layer];
  const auto& transitions = _controller->transitions;
  for (int i = layer.firstAnyTransition; i < layer.firstAnyTransition + layer.anyTransitionCount; ++i) {
    const CompiledTransition& t = transitions[i];
    if (t.destination == _current && !t.canTransitionToSelf) continue;
    if (ConditionsHold(t, parameters)) return Start(t, parameters);
  }
  const CompiledState& state = _controller->states[_current];
  for (int i = state.firstTransition; i < state.firstTransition + state.transitionCount; ++i) {
    const CompiledTransition& t = transitions[i];
    if (t.hasExitTime && !ExitTimeReached(state, previousNormalized, normalized, t.exitTime)) continue;
    if (ConditionsHold(t, parameters)) return Start(t, parameters);
  }
}

// An empty list holds, which is how a transition with just an exit time fires.
bool LayerMachine::ConditionsHold(const CompiledTransition& t, const ParameterStore& parameters) const {
  for (int c = t.firstCondition; c < t.firstCondition + t.conditionCount; ++c)
    if (!parameters.Holds(_controller->conditions[c])) return false;
  return true;
}

void LayerMachine::Start(const CompiledTransition& t, ParameterStore& parameters) {
  parameters.ConsumeTriggers(_controller->conditions.data() + t.firstCondition, t.conditionCount);
  const CompiledState& source = _controller->states[_current];
  // Real seconds of one cycle: a 2 s state at speed 2 takes 1 s, so a relative duration of 0.25
  // fades for 0.25 s. At speed 0 the plain length stands in to avoid dividing by zero.
  double cycle = source.speed != 0 ? source.length / std::fabs(source.speed) : source.length;
  double duration = t.fixedDuration ? t.duration : t.duration * cycle;
  double startTime = static_cast<double>(t.offset) * _controller->states[t.destination].length;
  // Switches without a fade. The entered flag lets events exactly at the start time fire in the
  // next Advance.
  if (duration <= 0) {
    _current = t.destination;
    _currentTime = startTime;
    _currentEntered = true;
    return;
  }
  _next = t.destination;
  _nextTime = startTime;
  _nextEntered = true;
  _fadeElapsed = 0;
  _fadeDuration = duration;
}

void LayerMachine::CollectEvents(int stateIndex, double from, double to, bool includeFrom,
                                 std::vector<const AnimationEvent*>& events) const {
  const CompiledState& state = _controller->states[stateIndex];
  if (state.clipIndex < 0) return;
  const CompiledClip& clip = _controller->clips[state.clipIndex];
  // Playing backwards fires nothing; a step of zero only fires what sits at the entry time.
  if (clip.events.empty() || to < from || (to == from && !includeFrom)) return;
  // The start is left out except on entry, so an event at 0.5 fires in the step 0.4 to 0.5 and not
  // again in 0.5 to 0.6.
  auto inRange = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  if (!state.loop) {
    if (from > clip.length) return;
    for (const AnimationEvent* e : clip.events)
      if (inRange(e->time)) events.push_back(e);
    return;
  }
  // Tests each cycle the step touches: from 0.9 to 2.1 in a 1 s clip, cycles 0 to 2 put an event
  // of 0.5 at 0.5, 1.5 and 2.5, and just 1.5 is in range.
  long long first = static_cast<long long>(std::floor(from / clip.length));
  long long last = static_cast<long long>(std::floor(to / clip.length));
  // When a step spans too many cycles, the oldest are skipped and the latest still fire.
  first = std::max(first, last - MaxEventCyclesPerStep);
  for (long long k = first; k <= last; ++k) {
    double base = static_cast<double>(k) * clip.length;
    for (const AnimationEvent* e : clip.events)
      if (inRange(base + e->time)) events.push_back(e);
  }
}

}  // namespace engine::anim_detail
