#pragma once
// Clips everything below this object to its rectangle (a scroll view's viewport).
// Nested masks intersect. Pointers outside the mask miss the clipped elements too.
#include <engine/ui/UIComponent.h>
#include <engine/core/TypeRegistry.h>

namespace engine {

class RectMask final : public UIComponent {
  ENGINE_TYPE(RectMask)

 public:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
