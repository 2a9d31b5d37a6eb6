#include <engine/ui/RectTransform.h>
#include <engine/ui/UIComponent.h>

namespace engine {

RectTransform* UIComponent::rectTransform() const {
  if (RectTransform* rt = _rect.get()) return rt;
  // Once per component (and again only if the layout component was removed).
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  _rect.Reset(rt);
  return rt;
}

}  // namespace engine
