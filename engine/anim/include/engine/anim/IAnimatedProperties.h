#pragma once
// Lets clips animate a component's own values ("CanvasGroup.alpha", "Image.color.a").
// A curve whose property is not a transform value names `Type.property`, where Type is the
// registered type name of a component on the target object, or just `property` to ask
// every component of the object. The component resolves names once, at bind time, and
// afterwards only sees the index it returned.
#include <string_view>

namespace engine {

class IAnimatedProperties {
 public:
  virtual ~IAnimatedProperties() = default;
  /// An index >= 0 for a float this component lets clips drive, or -1.
  virtual int FindAnimatedProperty(std::string_view name) = 0;
  virtual float GetAnimatedProperty(int index) = 0;
  virtual void SetAnimatedProperty(int index, float value) = 0;
};

}  // namespace engine
