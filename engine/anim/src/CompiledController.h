#pragma once
// A controller with every name turned into an index, so the per-frame path only follows numbers.
#include <engine/anim/AnimatorController.h>

#include <vector>

namespace engine {
struct AnimationClip;
struct AnimationEvent;
}  // namespace engine

namespace engine::anim_detail {

struct CompiledParameter {
  int hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct CompiledCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int parameter = 0;
  float threshold = 0;
};

struct CompiledTransition {
  int destination = 0;  ///< index into CompiledController::states
  int firstCondition = 0;
  int conditionCount = 0;
  bool hasExitTime = false;
  float exitTime = 1;
  bool fixedDuration = true;
  float duration = 0;
  float offset = 0;
  bool canTransitionToSelf = true;
};

struct CompiledState {
  int nameHash = 0;
  int tagHash = 0;
  const AnimationClip* clip = nullptr;
  int clipIndex = -1;  ///< index into CompiledController::clips, -1 without a clip
  float speed = 1;
  bool loop = false;
  float length = 1;  ///< seconds of one cycle, never 0
  int firstTransition = 0;
  int transitionCount = 0;
};

struct CompiledLayer {
  int nameHash = 0;
  float defaultWeight = 1;
  int firstState = 0;
  int stateCount = 0;
  int defaultState = -1;  ///< -1 for a layer without states
  int firstAnyTransition = 0;
  int anyTransitionCount = 0;
};

struct CompiledClip {
  const AnimationClip* clip = nullptr;
  float length = 1;
  std::vector<const AnimationEvent*> events;  ///< sorted by time
};

struct CompiledController {
  explicit CompiledController(const AnimatorController& controller);

  /// Index of the parameter with this hash, -1 if none.
  int FindParameter(int hash) const;
  /// Index into `states` of the layer's state with this name hash, -1 if none.
  int FindState(int layer, int nameHash) const;

  std::vector<CompiledParameter> parameters;
  std::vector<CompiledCondition> conditions;
  std::vector<CompiledTransition> transitions;
  std::vector<CompiledState> states;
  std::vector<CompiledLayer> layers;
  std::vector<CompiledClip> clips;
};

/// Clips shorter than this time like 1 s, so normalized time never divides by zero.
float EffectiveClipLength(const AnimationClip& clip);

}  // namespace engine::anim_detail
