#pragma once
// A scroll view: dragging moves `content` inside `viewport` (this object unless set).
// Elastic views let the content overshoot its ends with a rubber-band resistance and
// spring back after release; clamped views stop at the ends. With inertia the content
// keeps gliding after a flick and slows down by `decelerationRate` per second.
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/PointerEvents.h>
#include <engine/ui/UIComponent.h>

namespace engine {

enum class ScrollMovement { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect final : public UIComponent,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
  ENGINE_TYPE(ScrollRect)

 public:
  RectTransform* content() const;
  void SetContent(RectTransform* content);
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);
  bool horizontal() const { return _horizontal; }
  void SetHorizontal(bool on) { _horizontal = on; }
  bool vertical() const { return _vertical; }
  void SetVertical(bool on) { _vertical = on; }
  ScrollMovement movementType() const { return _movementType; }
  void SetMovementType(ScrollMovement m) { _movementType = m; }
  /// Seconds the elastic spring takes to pull the content back (about).
  float elasticity() const { return _elasticity; }
  void SetElasticity(float e) { _elasticity = e; }
  bool inertia() const { return _inertia; }
  void SetInertia(bool on) { _inertia = on; }
  /// Fraction of the speed kept after one second of gliding.
  float decelerationRate() const { return _decelerationRate; }
  void SetDecelerationRate(float r) { _decelerationRate = r; }

  /// 0 = content at its left (bottom) end, 1 = at its right (top) end; beyond while
  /// an elastic view overshoots.
  Vector2 normalizedPosition() const;
  /// Clamped to 0..1 unless the movement is unrestricted.
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  /// Canvas units per second.
  Vector2 velocity() const { return _velocity; }
  void SetVelocity(Vector2 v) { _velocity = v; }
  void StopMovement() { _velocity = {}; }
  bool isDragging() const { return _dragging; }

  /// Raised with the normalized position whenever the content moves.
  EventSink<Vector2>& onValueChanged() { return _onValueChanged; }
  EventSink<>& dragBegan() { return _dragBegan; }
  EventSink<>& dragEnded() { return _dragEnded; }

  void OnInitializePotentialDrag(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

  void OnLateFrame() override;
  void Fields(FieldVisitor& f) override;
  void OnDisabled() override;

 private:
  struct Bounds2 {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  Bounds2 ViewBounds() const;
  Bounds2 ContentBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 p);
  void SetAxisNormalized(int axis, float value);
  bool ViewportPoint(Vector2 screen, Vector2* local) const;
  void NotifyIfMoved();

  Ref<RectTransform> _content;
  Ref<RectTransform> _viewport;
  bool _horizontal = true;
  bool _vertical = false;
  ScrollMovement _movementType = ScrollMovement::Elastic;
  float _elasticity = 0.1f;
  bool _inertia = true;
  float _decelerationRate = 0.135f;

  bool _dragging = false;
  Vector2 _pointerStart;
  Vector2 _contentStart;
  Vector2 _velocity;
  Vector2 _previousPosition;
  bool _hasPrevious = false;
  Vector2 _lastNotified{-1e30f, -1e30f};
  Event<ScrollRect, Vector2> _onValueChanged;
  Event<ScrollRect> _dragBegan;
  Event<ScrollRect> _dragEnded;
};

}  // namespace engine
