/*
 * Moves a row's anchored position part of the way to zero each frame, so a row put under another
 * slot slides to its place.
 */
#include <game/arenahud/IndicatorPivot.h>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/math/Mathf.h>
#include <engine/ui/RectTransform.h>

namespace game {

void IndicatorPivot::OnFirstFrame() { _rectTransform = GetComponent<engine::RectTransform>(); }

void IndicatorPivot::OnFrame() {
  engine::RectTransform* rect = _rectTransform.get();
  if (!rect) return;
  const engine::Vector2 p = rect->anchoredPosition();
  // Lerp only nears zero, so an offset under 1e-5 units counts as arrived.
  if (p.sqrMagnitude() < 1e-10f) return;
  rect->SetAnchoredPosition(engine::Vector2::Lerp(p, {0, 0}, engine::Mathf::Clamp01(engine::Time::deltaTime() * _moveSpeed)));
}

}  // namespace game

using game::IndicatorPivot;
ENGINE_REGISTER_COMPONENT(IndicatorPivot)
