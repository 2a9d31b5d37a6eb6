/*
 * Ties a canvas to its RectTransform, its optional scaler and the UISystem, and turns the screen
 * size into a scale and a size in canvas units. Enabling links all three before the first
 * ForceUpdate; disabling undoes the links to the RectTransform and the system.
 */
#include <engine/ui/Canvas.h>

#include <engine/core/Transform.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UISystem.h>

namespace engine {

void Canvas::Fields(FieldVisitor& f) {
  f("_renderMode", _renderMode)("_sortingOrder", _sortingOrder)("_scaleFactor", _scaleFactor);
}

void Canvas::OnEnabled() {
  RectTransform* rt = rectTransform();
  rt->_canvas = this;
  _scaler = GetComponent<CanvasScaler>();
  if (_scaler && !_scaler->isActiveAndEnabled()) _scaler = nullptr;
  UISystem::Current().Register(this);
  rt->ForceUpdate();
}

void Canvas::OnDisabled() {
  // Uses lookups that create nothing, so teardown adds neither a RectTransform nor a UISystem; the
  // check leaves another canvas's link alone.
  if (RectTransform* rt = knownRectTransform(); rt && rt->_canvas == this) rt->_canvas = nullptr;
  if (UISystem* ui = World::Current()->FindExtension<UISystem>()) ui->Unregister(this);
}

bool Canvas::isRootCanvas() const {
  const RectTransform* rt = rectTransform();
  for (const RectTransform* p = rt->parentRect(); p; p = p->parentRect())
    if (p->_canvas) return false;
  return true;
}

float Canvas::scaleFactor() const {
  float s = _scaler ? _scaler->ScaleFor(UISystem::Current().screenSize()) : _scaleFactor;
  // The floor also catches zero and negative factors, keeping the division in size() finite.
  return s > 1e-6f ? s : 1e-6f;
}

Vector2 Canvas::size() const { return UISystem::Current().screenSize() / scaleFactor(); }

void Canvas::ApplyToTransform() const {
  Transform* t = transform();
  Vector2 screen = UISystem::Current().screenSize();
  Vector2 pivot = rectTransform()->pivot();
  float s = scaleFactor();
  // The pivot lands at its own fraction of the screen: 1920x1080 with pivot (0.5, 0.5) gives (960,
  // 540).
  Vector3 pos{screen.x * pivot.x, screen.y * pivot.y, 0};
  // Parented under a plain object, the canvas still covers the screen: place it in world space.
  if (!(t->position() == pos)) t->SetPosition(pos);
  if (!(t->rotation() == Quaternion::identity())) t->SetRotation(Quaternion::identity());
  Vector3 scale{s, s, s};
  if (!(t->localScale() == scale)) t->SetLocalScale(scale);
}

}  // namespace engine

using engine::Canvas;
ENGINE_REGISTER_COMPONENT(Canvas)
