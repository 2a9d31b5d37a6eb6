/*
 * Computes the canvas scale from the screen size, either fixed or blended between the width and
 * height ratios. Enabling and disabling keep the sibling Canvas's _scaler pointer current,
 * whichever of the two is enabled first.
 */
#include <engine/ui/CanvasScaler.h>

#include <engine/ui/Canvas.h>

#include <cmath>

namespace engine {

void CanvasScaler::Fields(FieldVisitor& f) {
  f("_scaleMode", _scaleMode)("_referenceResolution", _referenceResolution)("_matchWidthOrHeight",
                                                                            _matchWidthOrHeight)(
      "_scaleFactor", _scaleFactor);
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
  if (_scaleMode == CanvasScaleMode::ConstantPixelSize) return _scaleFactor;
  if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  // Blending the logarithms keeps a 2x wider, 2x shorter screen at scale 1 for match 0.5.
  float logW = std::log2(screen.x / _referenceResolution.x);
  float logH = std::log2(screen.y / _referenceResolution.y);
  float m = Mathf::Clamp01(_matchWidthOrHeight);
  // Match 0 follows width, 1 follows height. At 0.5, a screen 4x as wide and equally tall gives
  // logs 2 and 0, so the scale is 2^1 = 2.
  return std::exp2(logW + (logH - logW) * m);
}

void CanvasScaler::OnEnabled() {
  if (Canvas* c = GetComponent<Canvas>()) c->_scaler = this;
}

void CanvasScaler::OnDisabled() {
  if (Canvas* c = GetComponent<Canvas>(); c && c->_scaler == this) c->_scaler = nullptr;
}

}  // namespace engine

using engine::CanvasScaler;
ENGINE_REGISTER_COMPONENT(CanvasScaler)
