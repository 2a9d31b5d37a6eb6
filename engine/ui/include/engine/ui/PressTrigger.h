#pragma once
// An element that acts the moment a pointer goes down on it, not when it is lifted: for
// areas such as "touch anywhere to start", where the touch that acts goes on to steer.
// Scene-bound calls in `onPress`; tinted and gated like a button.
#include <engine/core/BoundEvent.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/Selectable.h>

namespace engine {

class PressTrigger final : public Selectable {
  ENGINE_TYPE(PressTrigger)

 public:
  /// Calls wired in the scene file ({"calls": [{"target": "@id", "method": "Name"}]}).
  BoundEvent& onPress() { return _onPress; }
  /// What a press does (also for keyboard or bot input).
  void Press();

  void OnPointerDown(const PointerEvent& e) override;
  void Fields(FieldVisitor& f) override;

 private:
  BoundEvent _onPress;
};

}  // namespace engine
