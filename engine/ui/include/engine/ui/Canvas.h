#pragma once
// The root of an interface tree. A root canvas covers the screen: its rectangle is the
// screen size divided by the scale factor, and its transform maps canvas units to screen
// pixels, so every element's world position is in pixels from the bottom-left corner.
// Canvases draw in sort order (camera canvases before overlay ones); a canvas inside
// another is drawn in its parent's hierarchy order.
#include <engine/ui/UIComponent.h>
#include <engine/core/TypeRegistry.h>

namespace engine {

enum class CanvasRenderMode {
  Overlay = 0,  ///< Over everything, in screen pixels.
  Camera = 1,   ///< Tied to a camera: laid out like an overlay, drawn before the overlays.
};

class Canvas final : public UIComponent {
  ENGINE_TYPE(Canvas)

 public:
  CanvasRenderMode renderMode() const { return _renderMode; }
  void SetRenderMode(CanvasRenderMode mode) { _renderMode = mode; }
  /// Higher draws later (on top) and takes pointers first.
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  /// Pixels per canvas unit: from the canvas scaler when there is one.
  float scaleFactor() const;
  /// Used without a scaler (1 = one unit per pixel).
  void SetScaleFactor(float factor) { _scaleFactor = factor; }
  /// No canvas above this one.
  bool isRootCanvas() const;
  /// The canvas size in canvas units (screen pixels / scale factor) for a root canvas.
  Vector2 size() const;

  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class UISystem;
  friend class RectTransform;
  friend class CanvasScaler;
  /// Puts the root transform at the screen's pivot point with the scale factor.
  void ApplyToTransform() const;

  CanvasRenderMode _renderMode = CanvasRenderMode::Overlay;
  int _sortingOrder = 0;
  float _scaleFactor = 1.0f;
  CanvasScaler* _scaler = nullptr;
  int _order = 0;  // registration order: ties between equal sort orders
};

}  // namespace engine
