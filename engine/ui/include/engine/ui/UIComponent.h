#pragma once
// Base of every interface component: they all lay out through the RectTransform
// beside their object's Transform, and make one if the object has none.
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <engine/platform/Application.h>
#include <engine/ui/fwd.h>

namespace engine {

class UIComponent : public Component {
 public:
  /// The layout of this object; added on first use when missing.
  RectTransform* rectTransform() const;

 protected:
  /// The layout found earlier, without adding one (for disable and destroy paths).
  RectTransform* knownRectTransform() const { return _rect.get(); }

 private:
  mutable Ref<RectTransform> _rect;
};

}  // namespace engine
