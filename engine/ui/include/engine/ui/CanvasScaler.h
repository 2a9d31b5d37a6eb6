#pragma once
// Scales a root canvas to the screen: either a constant pixels-per-unit, or so that a
// reference resolution fits, matching the width, the height, or a blend (in log space,
// so that halving one side and doubling the other cancel out).
#include <engine/ui/UIComponent.h>
#include <engine/core/TypeRegistry.h>

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler final : public UIComponent {
  ENGINE_TYPE(CanvasScaler)

 public:
  CanvasScaleMode scaleMode() const { return _scaleMode; }
  void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
  /// The screen size the layout was made for, in pixels (720x1280: the phone's portrait).
  Vector2 referenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 r) { _referenceResolution = r; }
  /// 0 = follow the width, 1 = follow the height.
  float matchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float m) { _matchWidthOrHeight = m; }
  /// For ConstantPixelSize.
  void SetScaleFactor(float f) { _scaleFactor = f; }

  /// Pixels per canvas unit on a screen of `screen` pixels.
  float ScaleFor(Vector2 screen) const;

  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 _referenceResolution{720, 1280};
  float _matchWidthOrHeight = 0.0f;
  float _scaleFactor = 1.0f;
};

}  // namespace engine
