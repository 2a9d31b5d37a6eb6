/*
 * Turns an interface element into tinted quads for the batch. An enabled graphic stands in its
 * RectTransform's list, where the interface system finds it; Populate then collects local quads
 * from BuildQuads and carries them to the screen with the transform's matrix. Raycast answers from
 * the same RectTransform.
 */
#include <engine/ui/UIGraphic.h>

#include <engine/core/Transform.h>
#include <engine/render/QuadBatch.h>
#include <engine/ui/RectTransform.h>

#include <algorithm>

namespace engine {

void UIGraphic::Fields(FieldVisitor& f) { f("_color", _color)("_raycastTarget", _raycastTarget); }

void UIGraphic::OnEnabled() {
  auto& list = rectTransform()->_graphics;
  // A second entry would draw the graphic twice.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void UIGraphic::OnDisabled() {
  if (RectTransform* rt = knownRectTransform()) std::erase(rt->_graphics, this);
}

Color UIGraphic::drawColor() const {
  // The factors multiply: colour alpha 0.5 under a group alpha of 0.5 with tint alpha 1 gives
  // 0.25.
  return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * _inheritedAlpha};
}

void UIGraphic::BuildQuads(std::vector<UIQuad>& out) {
  Rect r = rectTransform()->rect();
  out.push_back({{r.x, r.y}, {r.width, 0}, {0, r.height}, {0, 0, 1, 1}, Color::white()});
}

Vector3 UIGraphic::LocalToCanvas(Vector2 local) const { return transform()->TransformPoint({local.x, local.y, 0}); }

void UIGraphic::Populate(QuadBatch& batch) {
  _scratch.clear();
  BuildQuads(_scratch);
  if (_scratch.empty()) return;
  const Texture* texture = mainTexture();
  const Color base = drawColor();
  const Matrix4x4& m = transform()->localToWorldMatrix();
  for (const UIQuad& q : _scratch) {
    // Flattened onto the screen: depth plays no part in interface order.
    Vector3 o = m.MultiplyPoint({q.origin.x, q.origin.y, 0});
    // Edges are directions, so the matrix's translation must not be added to them; the origin
    // alone takes it.
    Vector3 ax = m.MultiplyVector({q.axisX.x, q.axisX.y, 0});
    Vector3 ay = m.MultiplyVector({q.axisY.x, q.axisY.y, 0});
    o.z = ax.z = ay.z = 0;
    Color c{base.r * q.color.r, base.g * q.color.g, base.b * q.color.b, base.a * q.color.a};
    batch.DrawQuad(texture, o, ax, ay, q.uv, c);
  }
}

// The interface system lays everything out right before it asks.
bool UIGraphic::Raycast(Vector2 screen) const { return rectTransform()->ContainsNow(screen); }

}  // namespace engine
