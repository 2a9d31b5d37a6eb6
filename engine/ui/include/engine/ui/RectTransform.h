#pragma once
// The layout rectangle of an interface object, beside its Transform.
//
// The rectangle hangs from two anchors given in the parent's rectangle (0..1 on each
// axis): equal anchors pin a point, apart they stretch with the parent. `sizeDelta` is
// the size beyond what the anchors span, `anchoredPosition` places the pivot relative to
// the anchors' reference point. The result drives the Transform's local position, so
// rotation and scale come from the Transform; a local position moved by other code (a
// tween, a shake) is read back into `anchoredPosition`.
//
// Under a screen-space canvas, world space is screen pixels from the bottom-left corner.
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <engine/platform/Application.h>
#include <engine/ui/fwd.h>

#include <vector>

namespace engine {

enum class RectAxis { Horizontal, Vertical };

class RectTransform final : public Component {
  ENGINE_TYPE(RectTransform)

 public:
  Vector2 anchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 v);
  /// Sets both anchors at once (one layout update).
  void SetAnchors(Vector2 min, Vector2 max);
  /// The point the rectangle turns and scales about, 0..1 within itself.
  Vector2 pivot() const { return _pivot; }
  void SetPivot(Vector2 v);
  /// Pivot relative to the anchors' reference point, in parent units.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  /// Size beyond the span of the anchors; the whole size when the anchors meet.
  Vector2 sizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 v);
  /// Lower-left corner relative to the lower-left anchor.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  /// Upper-right corner relative to the upper-right anchor.
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  /// Makes the rectangle `size` wide (or tall) whatever the anchors span.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  /// In local units relative to the pivot: x, y = lower-left corner.
  Rect rect() const;
  /// Bottom-left, top-left, top-right, bottom-right in world (canvas) space.
  void GetWorldCorners(Vector3 corners[4]) const;
  /// The axis-aligned box around the world corners.
  Rect worldRect() const;
  /// Where a screen pixel falls in this rectangle's local space (relative to the pivot);
  /// false when the rectangle is seen edge-on.
  bool ScreenPointToLocalPoint(Vector2 screen, Vector2* local) const;
  bool ContainsScreenPoint(Vector2 screen) const;

  /// The RectTransform of the parent object, if it has one.
  RectTransform* parentRect() const;
  /// The nearest canvas at or above this object; null outside any canvas.
  Canvas* canvas() const;
  /// False when a canvas group at or above this object (up to one that ignores its
  /// parents) is not interactable.
  bool GroupsAllowInteraction() const;

  /// Places the local position from the parent's current rectangle now (the interface
  /// system does this every frame; world queries do it for their own chain).
  void ForceUpdate() const;

  void Fields(FieldVisitor& f) override;
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  friend class UISystem;
  friend class Canvas;
  friend class CanvasGroup;
  friend class RectMask;
  friend class UIGraphic;
  friend class Selectable;

  Vector2 AnchorReference(const Rect& parent) const;
  Rect ComputeRect(const Rect& parent) const;
  Rect ParentRectNow() const;
  void Absorb() const;
  void Apply(const Rect& parent) const;
  void ApplyChain() const;
  void CornersNow(Vector3 corners[4]) const;
  bool LocalPointNow(Vector2 screen, Vector2* local) const;
  bool ContainsNow(Vector2 screen) const;
  bool IsCanvasRoot() const;

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  mutable Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100, 100};

  // What Apply last wrote, to notice moves made by other code.
  mutable bool _synced = false;
  mutable Vector2 _written;
  mutable Vector2 _anchorRef;

  mutable Ref<Transform> _parentTransform;
  mutable Ref<RectTransform> _parentRect;
  mutable bool _parentKnown = false;

  // Parts registered by the components of this object while they are enabled.
  Canvas* _canvas = nullptr;
  CanvasGroup* _group = nullptr;
  RectMask* _mask = nullptr;
  std::vector<UIGraphic*> _graphics;
  std::vector<Selectable*> _selectables;
};

}  // namespace engine
