#pragma once
// Animation events leave the runtime through this interface; the component layer maps the
// method name to a registered method of a component on the animator's object.
namespace engine {

struct AnimationEvent;

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  /// Called from AnimatorRuntime::Update after all layers have advanced, in the order the
  /// events were crossed. The runtime may be driven (parameters, Play) from inside the call.
  virtual void OnAnimationEvent(const AnimationEvent& animationEvent) = 0;
};

}  // namespace engine
