/*
 * Computes a UI element's rectangle from anchors, pivot, position and size relative to the
 * parent's rectangle, and keeps the Transform's local position in step. Absorb takes moves made
 * directly on the Transform back into _anchoredPosition, and Apply writes the computed position
 * out; changes run Absorb, modify, Apply, so an outside move is not lost. The public world and
 * screen queries first apply the whole parent chain, while the Now variants rely on that having
 * been done.
 */
#include <engine/ui/RectTransform.h>

#include <engine/core/Transform.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/UISystem.h>

#include <cmath>

namespace engine {
namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void RectTransform::Fields(FieldVisitor& f) {
  // A clone or a save must see a position moved by a tween, not the one last applied.
  Absorb();
  f("_anchorMin", _anchorMin)("_anchorMax", _anchorMax)("_pivot", _pivot)("_anchoredPosition", _anchoredPosition)(
      "_sizeDelta", _sizeDelta);
}

void RectTransform::OnCreated() {
  UISystem::Current().Register(this);
  ApplyChain();
}

void RectTransform::OnDestroyed() {
  if (World* w = World::Current())
    if (UISystem* ui = w->FindExtension<UISystem>()) ui->Unregister(this);
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, _anchorMax); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(_anchorMin, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Absorb();
  _anchorMin = min;
  _anchorMax = max;
  Apply(ParentRectNow());
}

void RectTransform::SetPivot(Vector2 v) {
  Absorb();
  _pivot = v;
  Apply(ParentRectNow());
}

Vector2 RectTransform::anchoredPosition() const {
  Absorb();
  return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Absorb();
  _anchoredPosition = v;
  Apply(ParentRectNow());
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Absorb();
  _sizeDelta = v;
  Apply(ParentRectNow());
}

// Lower-left corner measured from the lower anchor; the parent's size cancels out. Position 10,
// size delta 100 and pivot 0.5 give 10 - 50 = -40.
Vector2 RectTransform::offsetMin() const {
  Vector2 a = anchoredPosition();
  return {a.x - _sizeDelta.x * _pivot.x, a.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::offsetMax() const {
  Vector2 a = anchoredPosition();
  return {a.x + _sizeDelta.x * (1 - _pivot.x), a.y + _sizeDelta.y * (1 - _pivot.y)};
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size 100
// and position 0, raising the minimum from -50 to -30 gives size 80 and position 10, so the
// maximum stays at 50. offsetMin() has already absorbed outside moves.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  _sizeDelta -= d;
  _anchoredPosition += Vector2{d.x * (1 - _pivot.x), d.y * (1 - _pivot.y)};
  Apply(ParentRectNow());
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  _sizeDelta += d;
  _anchoredPosition += Vector2{d.x * _pivot.x, d.y * _pivot.y};
  Apply(ParentRectNow());
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  Rect parent = ParentRectNow();
  Absorb();
  // _sizeDelta holds only what exceeds the anchor span: in a parent 200 wide with anchors 0.25 and
  // 0.75, size 120 needs a delta of 20.
  if (axis == RectAxis::Horizontal) _sizeDelta.x = size - parent.width * (_anchorMax.x - _anchorMin.x);
  else _sizeDelta.y = size - parent.height * (_anchorMax.y - _anchorMin.y);
  Apply(parent);
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  // _parentKnown allows a null result to be cached too, which _parentRect alone could not tell
  // from "not looked up yet".
  if (!_parentKnown || _parentTransform.get() != p) {
    // Looked up again only when the object moved to another parent.
    _parentTransform.Reset(p);
    _parentRect.Reset(p ? p->gameObject()->GetComponent<RectTransform>() : nullptr);
    _parentKnown = true;
  }
  return _parentRect.get();
}

bool RectTransform::IsCanvasRoot() const { return _canvas && _canvas->isRootCanvas(); }

Canvas* RectTransform::canvas() const {
  for (const RectTransform* r = this; r; r = r->parentRect())
    if (r->_canvas) return r->_canvas;
  return nullptr;
}

bool RectTransform::GroupsAllowInteraction() const {
  for (const RectTransform* r = this; r; r = r->parentRect()) {
    const CanvasGroup* g = r->_group;
    if (!g) continue;
    // A group's own refusal counts before its ignoreParentGroups, which only ends the walk
    // upwards.
    if (!g->interactable()) return false;
    if (g->ignoreParentGroups()) return true;
  }
  return true;
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  Vector2 t = Lerp2(_anchorMin, _anchorMax, _pivot);
  return {parent.x + parent.width * t.x, parent.y + parent.height * t.y};
}

// The rectangle is in the element's own space with the pivot at the origin: 100 wide with pivot
// 0.25 spans -25 to 75.
Rect RectTransform::ComputeRect(const Rect& parent) const {
  Vector2 size{parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
               parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ParentRectNow() const {
  if (RectTransform* p = parentRect()) return p->rect();
  return {};
}

Rect RectTransform::rect() const {
  if (IsCanvasRoot()) {
    Vector2 s = _canvas->size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
  }
  return ComputeRect(ParentRectNow());
}

void RectTransform::Absorb() const {
  if (!_synced) return;
  Vector3 lp = transform()->localPosition();
  Vector2 now{lp.x, lp.y};
  if (Same(now, _written)) return;
  // Uses the anchor reference of the last Apply, since the local position was built on that one. A
  // reference from a since resized parent would show up as a false move.
  _anchoredPosition = now - _anchorRef;
  _written = now;
}

void RectTransform::Apply(const Rect& parent) const {
  if (gameObject()->isPrototype()) return;
  if (IsCanvasRoot()) {
    _canvas->ApplyToTransform();
    return;
  }
  // Finds nothing new after a setter, which has absorbed already. On a chain pass it picks up
  // outside moves before the write below would undo them.
  Absorb();
  Vector2 ref = AnchorReference(parent);
  Vector3 lp = transform()->localPosition();
  Vector2 want = ref + _anchoredPosition;
  if (!Same({lp.x, lp.y}, want)) transform()->SetLocalPosition({want.x, want.y, lp.z});
  _written = want;
  _anchorRef = ref;
  _synced = true;
}

void RectTransform::ApplyChain() const {
  // Parents first, each handing its rectangle down, so the chain costs one pass.
  const RectTransform* chain[64];
  int n = 0;
  for (const RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
  // Empty for a topmost element without a parent. If the chain was cut at 64, the rectangle above
  // is computed but those ancestors are not applied.
  Rect parent = chain[n - 1]->ParentRectNow();
  for (int i = n - 1; i >= 0; --i) {
    const RectTransform* r = chain[i];
    r->Apply(parent);
    parent = r->IsCanvasRoot() ? r->rect() : r->ComputeRect(parent);
  }
}

void RectTransform::ForceUpdate() const { ApplyChain(); }

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  ApplyChain();
  CornersNow(corners);
}

// Corner order is lower left, upper left, upper right, lower right in local space, so 0 and 2 are
// diagonal opposites.
void RectTransform::CornersNow(Vector3 corners[4]) const {
  Rect r = rect();
  Transform* t = transform();
  corners[0] = t->TransformPoint({r.x, r.y, 0});
  corners[1] = t->TransformPoint({r.x, r.y + r.height, 0});
  corners[2] = t->TransformPoint({r.x + r.width, r.y + r.height, 0});
  corners[3] = t->TransformPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::worldRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2* local) const {
  ApplyChain();
  return LocalPointNow(screen, local);
}

bool RectTransform::LocalPointNow(Vector2 screen, Vector2* local) const {
  Transform* t = transform();
  // A ray straight into the screen, met with the element's plane.
  Vector3 normal = t->rotation() * Vector3::forward();
  Vector3 origin{screen.x, screen.y, t->position().z - 1000.0f};
  float denom = normal.z;
  // The plane is seen edge-on, so the ray has no single meeting point and the division below would
  // blow up.
  if (std::fabs(denom) < 1e-6f) return false;
  float dist = Vector3::Dot(t->position() - origin, normal) / denom;
  Vector3 hit = origin + Vector3{0, 0, 1} * dist;
  Vector3 p = t->InverseTransformPoint(hit);
  if (local) *local = {p.x, p.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  ApplyChain();
  return ContainsNow(screen);
}

bool RectTransform::ContainsNow(Vector2 screen) const {
  Vector2 p;
  if (!LocalPointNow(screen, &p)) return false;
  Rect r = rect();
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

}  // namespace engine

using engine::RectTransform;
ENGINE_REGISTER_COMPONENT(RectTransform)
