#pragma once
// Animation events leave the runtime through this interface; the component layer maps the
// method name to a registered method of a component on the animator's object.
namespace engine {

struct AnimationEvent;

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  /// Called from AnimatorRuntime::Update after all layers have advanced, in the order the
  /// events were crossed. Parameters and Play may be used from inside the call; an Update of
  /// the same runtime is refused with an error.
  virtual void OnAnimationEvent(const AnimationEvent& animationEvent) = 0;
};

}  // namespace engine
