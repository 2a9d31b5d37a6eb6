#pragma once
// The state machine of one layer: which state plays, how far it is, the cross-fade in
// progress, and the events crossed while advancing.
#include "CompiledController.h"
#include "ParameterStore.h"

#include <vector>

namespace engine::anim_detail {

class LayerMachine {
 public:
  LayerMachine(const CompiledController& controller, int layer);

  /// Default state at time 0.
  void Reset();
  void Play(int state, float normalizedTime);
  /// Moves time on by `deltaTime` seconds, appends crossed events, then fires at most one transition.
  void Advance(float deltaTime, ParameterStore& parameters, std::vector<const AnimationEvent*>& events);

  int CurrentState() const { return _current; }
  /// Seconds of clip time played in the current state, loops not wrapped.
  double CurrentTime() const { return _currentTime; }
  int NextState() const { return _next; }
  double NextTime() const { return _nextTime; }
  bool InTransition() const { return _next >= 0; }
  /// Share of the next state in the pose, 0..1.
  float TransitionWeight() const;

 private:
  void TryTransitions(double previousNormalized, double normalized, ParameterStore& parameters);
  bool ConditionsHold(const CompiledTransition& t, const ParameterStore& parameters) const;
  void Start(const CompiledTransition& t, ParameterStore& parameters);
  void CollectEvents(int state, double from, double to, bool includeFrom,
                     std::vector<const AnimationEvent*>& events) const;

  const CompiledController* _controller;
  int _layer;
  int _current = -1;
  double _currentTime = 0;
  bool _currentEntered = false;  ///< events at the entry time are still due
  int _next = -1;
  double _nextTime = 0;
  bool _nextEntered = false;
  double _fadeElapsed = 0;
  double _fadeDuration = 0;
};

}  // namespace engine::anim_detail
