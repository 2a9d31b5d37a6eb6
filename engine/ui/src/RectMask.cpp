/*
 * Registers itself as its RectTransform's mask while enabled, and on disabling clears that pointer
 * only if still its own.
 */
#include <engine/ui/RectMask.h>

#include <engine/ui/RectTransform.h>

namespace engine {

void RectMask::OnEnabled() { rectTransform()->_mask = this; }

void RectMask::OnDisabled() {
  if (RectTransform* rt = knownRectTransform(); rt && rt->_mask == this) rt->_mask = nullptr;
}

}  // namespace engine

using engine::RectMask;
ENGINE_REGISTER_COMPONENT(RectMask)
