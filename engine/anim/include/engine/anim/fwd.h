#pragma once
// Forward declarations so headers that only pass animator types around stay light.

namespace engine {

struct Keyframe;
struct AnimationCurve;
struct AnimationEvent;
struct ClipCurve;
struct AnimationClip;
struct AnimatorParameter;
struct AnimatorCondition;
struct AnimatorTransition;
struct AnimatorState;
struct AnimatorLayer;
struct AnimatorController;
struct AnimatorStateInfo;
struct AnimatorClipInfo;
class AnimatorClipInfoList;
struct AnimationTarget;
class IAnimationBinding;
class IAnimationEventReceiver;
class IAnimatedProperties;
class AnimatorRuntime;
class AnimationClipAsset;
class AnimatorControllerAsset;
class Animator;
class AnimatorSystem;

}  // namespace engine
