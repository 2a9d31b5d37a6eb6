/*
 * Publishes the group on its RectTransform while enabled, so code holding the RectTransform
 * reaches it without a component search.
 */
#include <engine/ui/CanvasGroup.h>

#include <engine/ui/RectTransform.h>

namespace engine {

void CanvasGroup::Fields(FieldVisitor& f) {
  f("_alpha", _alpha)("_interactable", _interactable)("_blocksRaycasts", _blocksRaycasts)("_ignoreParentGroups",
                                                                                          _ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float a) { _alpha = Mathf::Clamp01(a); }

void CanvasGroup::OnEnabled() { rectTransform()->_group = this; }

void CanvasGroup::OnDisabled() {
  // Clears the link only if it still points here, and never adds a RectTransform during teardown.
  if (RectTransform* rt = knownRectTransform(); rt && rt->_group == this) rt->_group = nullptr;
}

}  // namespace engine

using engine::CanvasGroup;
ENGINE_REGISTER_COMPONENT(CanvasGroup)
