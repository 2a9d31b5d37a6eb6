#pragma once
// The animator controller asset: parameters and per-layer state machines.
// Plain data with defaults on every field; names are resolved once, when a runtime is built.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimationClip;

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;  ///< also the start value of a trigger
};

enum class AnimatorConditionMode : uint8_t {
  If,        ///< bool or trigger is set
  IfNot,     ///< bool is clear (or trigger not set)
  Greater,   ///< int or float > threshold
  Less,      ///< int or float < threshold
  Equals,    ///< int or float == threshold
  NotEqual,  ///< int or float != threshold
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

/// All conditions must hold (and the exit time, when there is one) for the transition to fire.
struct AnimatorTransition {
  std::string destination;  ///< state name in the same layer
  std::vector<AnimatorCondition> conditions;
  /// With exit time the transition waits until the source state's normalized time passes `exitTime`.
  /// Below 1 on a looping state that happens once per loop; otherwise from that time on.
  /// Ignored on any-state transitions.
  bool hasExitTime = false;
  float exitTime = 1;
  bool hasFixedDuration = true;  ///< duration in seconds, else in cycles of the source state
  float duration = 0.25f;        ///< cross-fade length; 0 switches at once
  float offset = 0;              ///< normalized time at which the destination starts
  /// Any-state transitions only: whether they may restart the state that is already playing.
  bool canTransitionToSelf = true;
};

enum class AnimatorLoopMode : uint8_t { FromClip, Loop, Once };

struct AnimatorState {
  std::string name;
  std::string tag;
  std::shared_ptr<const AnimationClip> clip;  ///< empty: a state without motion, timed as 1 s
  float speed = 1;                            ///< playback rate, 1 = clip speed
  AnimatorLoopMode loop = AnimatorLoopMode::FromClip;
  std::vector<AnimatorTransition> transitions;  ///< tried in order, first match wins
};

struct AnimatorLayer {
  std::string name;
  /// Override blend weight 0..1 over the layers above it in the list; the first layer always has 1.
  float defaultWeight = 1;
  std::string defaultState;  ///< "" = the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;  ///< tried before the current state's own
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
};

}  // namespace engine
