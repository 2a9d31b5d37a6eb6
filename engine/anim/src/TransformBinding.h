#pragma once
// Binds clip targets to the parts below an animator's object: transform values, the active
// flag, and floats of components that implement IAnimatedProperties.
#include <engine/anim/IAnimationBinding.h>
#include <engine/core/Object.h>

#include <string>
#include <vector>

namespace engine {
class Transform;
class Component;
class IAnimatedProperties;
}  // namespace engine

namespace engine::anim_detail {

class TransformBinding final : public IAnimationBinding {
 public:
  /// Forgets the resolved targets (their rest values are kept for the next Resolve).
  void Attach(Transform* root);

  int Resolve(const AnimationTarget& target) override;
  Vector4 GetValue(int handle) override;
  void SetValue(int handle, const Vector4& value) override;

  /// A bound part was destroyed since the last Attach: time to bind again.
  bool stale() const { return _stale; }

 private:
  struct Slot {
    Ref<Transform> transform;
    AnimatedProperty property = AnimatedProperty::Float;
    std::string floatName;
    Ref<Component> owner;  ///< the component behind a named float
    IAnimatedProperties* properties = nullptr;
    int propertyIndex = -1;
    Vector4 rest;
  };
  Vector4 Read(const Slot& slot) const;
  bool FindFloat(Transform* target, std::string_view name, Slot& slot) const;

  Ref<Transform> _root;
  std::vector<Slot> _slots;
  /// The slots of the previous binding, so a rebind mid-animation keeps the true rest pose.
  std::vector<Slot> _previous;
  bool _stale = false;
};

}  // namespace engine::anim_detail
