#pragma once
// A clickable element: scene-bound calls in `onClick` plus an event for code.
#include <engine/core/BoundEvent.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/Selectable.h>

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
  ENGINE_TYPE(Button)

 public:
  /// Calls wired in the scene file ({"calls": [{"target": "@id", "method": "Name"}]}).
  BoundEvent& onClick() { return _onClick; }
  /// Raised after the bound calls, for code.
  EventSink<>& clicked() { return _clicked; }
  /// What a click does (also for keyboard or bot input).
  void Press();

  void OnPointerClick(const PointerEvent& e) override;
  void Fields(FieldVisitor& f) override;

 private:
  BoundEvent _onClick;
  Event<Button> _clicked;
};

}  // namespace engine
