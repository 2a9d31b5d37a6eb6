#pragma once
// Anything an interface draws. The interface system walks each canvas in hierarchy order
// and asks every enabled graphic to Populate the quad batch, so whatever a graphic draws
// (an image, text, an interface particle effect) lands in canvas order, clipped by the
// masks above it and faded by the canvas groups above it.
//
// Graphics describe themselves as quads in their own local space (BuildQuads); the default
// Populate maps them into canvas space. A graphic that draws in canvas space itself (a
// particle system) overrides Populate and uses drawColor / LocalToCanvas.
#include <engine/render/fwd.h>
#include <engine/ui/UIComponent.h>

#include <vector>

namespace engine {

/// A parallelogram in the graphic's local space: corners origin, origin + axisX,
/// origin + axisY and origin + axisX + axisY; uv (x, y, width, height) starts at origin.
struct UIQuad {
  Vector2 origin;
  Vector2 axisX;
  Vector2 axisY;
  Rect uv{0, 0, 1, 1};
  Color color = Color::white();
};

class UIGraphic : public UIComponent {
 public:
  Color color() const { return _color; }
  void SetColor(Color c) { _color = c; }
  float alpha() const { return _color.a; }
  void SetAlpha(float a) { _color.a = a; }
  /// Whether pointers can hit this graphic.
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }
  /// A multiplier owned by the control above it (button state tints, a toggle's check
  /// mark); not saved with the scene.
  Color tint() const { return _tint; }
  void SetTint(Color c) { _tint = c; }
  /// The product of the canvas groups' alphas above, as of the last layout.
  float inheritedAlpha() const { return _inheritedAlpha; }
  /// colour x tint x inherited alpha: what the quads are drawn with.
  Color drawColor() const;

  /// Appends this graphic's quads in local space, relative to the pivot.
  virtual void BuildQuads(std::vector<UIQuad>& out);
  /// The texture the quads sample; null draws plain colour.
  virtual const Texture* mainTexture() const { return nullptr; }
  /// Draws into the batch in canvas space (pixels for screen-space canvases).
  virtual void Populate(QuadBatch& batch);
  /// Whether a screen point hits this graphic (its rectangle by default); asked right
  /// after a layout pass, so the placement is current.
  virtual bool Raycast(Vector2 screen) const;

  /// Local point -> canvas space, through the object's Transform.
  Vector3 LocalToCanvas(Vector2 local) const;

  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  std::vector<UIQuad> _scratch;  // reused every frame

 private:
  friend class UISystem;
  Color _color = Color::white();
  Color _tint = Color::white();
  bool _raycastTarget = true;
  float _inheritedAlpha = 1.0f;
};

}  // namespace engine
