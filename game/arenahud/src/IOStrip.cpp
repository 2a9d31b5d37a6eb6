#include <game/arenahud/IOStrip.h>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/math/Mathf.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UIImage.h>

namespace game {

void IOStrip::OnCreated() {
  _strip = GetComponent<engine::UIImage>();
  _rectTransform = GetComponent<engine::RectTransform>();
  // Taken when the row is made rather than at its first frame: a counter may change in
  // between, and its step must not be lost.
  if (engine::RectTransform* rect = _rectTransform.get()) _targetSize = rect->sizeDelta();
}

void IOStrip::Init(engine::Color color) {
  if (engine::UIImage* strip = _strip.get()) strip->SetColor(color);
}

void IOStrip::Increase() { _targetSize = _targetSize + engine::Vector2{Step, 0}; }

void IOStrip::OnFrame() {
  engine::RectTransform* rect = _rectTransform.get();
  if (!rect) return;
  const engine::Vector2 size = rect->sizeDelta();
  if ((size - _targetSize).sqrMagnitude() < 1e-10f) return;
  rect->SetSizeDelta(engine::Vector2::Lerp(size, _targetSize, engine::Mathf::Clamp01(engine::Time::deltaTime() * _increaseSpeed)));
}

}  // namespace game

using game::IOStrip;
ENGINE_REGISTER_COMPONENT(IOStrip)
