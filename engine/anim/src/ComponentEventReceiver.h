#pragma once
// Delivers animation events to the registered methods of the components on one object.
#include <engine/anim/IAnimationEventReceiver.h>
#include <engine/core/Object.h>

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Component;
}  // namespace engine

namespace engine::anim_detail {

class ComponentEventReceiver final : public IAnimationEventReceiver {
 public:
  /// Made when the animator is created, once its object holds its components.
  explicit ComponentEventReceiver(GameObject* target);
  /// Every component of the object whose type registered a method of the event's name gets
  /// the call: a one-argument method (TypeInfo::argMethods) gets the event's int, float and
  /// string, a parameterless one (ENGINE_REGISTER_METHOD) just the call. An event nobody
  /// takes is logged once per name.
  void OnAnimationEvent(const AnimationEvent& animationEvent) override;

 private:
  GameObject* _target;
  /// Reused for every event: a method may add or destroy components while we walk them.
  std::vector<Ref<Component>> _snapshot;
  std::vector<std::string> _reportedMissing;
};

}  // namespace engine::anim_detail
