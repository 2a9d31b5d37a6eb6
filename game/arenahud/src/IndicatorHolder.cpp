/*
 * Fits a slot to its row and puts the row at anchored position zero, the point IndicatorPivot
 * eases rows back to.
 */
#include <game/arenahud/IndicatorHolder.h>

#include <engine/core/GameObject.h>
#include <engine/ui/RectTransform.h>
#include <game/arenahud/IOIndicatorView.h>

namespace game {

void IndicatorHolder::Init(IOIndicatorView* row) {
  if (!row) return;
  auto* slot = GetComponent<engine::RectTransform>();
  auto* rowRect = row->GetComponent<engine::RectTransform>();
  if (slot && rowRect) {
    const engine::Rect r = rowRect->rect();
    // IOIndicatorListView reads this height afterwards to space the slots.
    slot->SetSizeDelta({r.width, r.height});
  }
  row->transform()->SetParent(transform(), false);
  if (rowRect) rowRect->SetAnchoredPosition({0, 0});
}

}  // namespace game

using game::IndicatorHolder;
ENGINE_REGISTER_COMPONENT(IndicatorHolder)
