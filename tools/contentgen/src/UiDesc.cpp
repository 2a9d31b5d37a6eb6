/*
 * Builds the interface descriptions out of plain component fields. Fill, Stretch, Place and
 * Centred all end in Rect, which adds a new RectTransform on each call, so a node should get just
 * one of them. The component is returned so that callers can chain more fields.
 */
#include "UiDesc.h"

#include <utility>

namespace contentgen {

using engine::Vector2;

Json Glass(float alpha) { return Rgba(0.1f, 0.12f, 0.25f, alpha); }

Comp& Rect(Node& n, Vector2 min, Vector2 max, Vector2 pivot, Vector2 pos, Vector2 size) {
  return n.Add("RectTransform")
      .Set("_anchorMin", V2(min))
      .Set("_anchorMax", V2(max))
      .Set("_pivot", V2(pivot))
      .Set("_anchoredPosition", V2(pos))
      .Set("_sizeDelta", V2(size));
}

Comp& Fill(Node& n) { return Rect(n, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); }

// With the anchors on the parent's corners, _sizeDelta is the difference from the parent's size:
// an inset of 10 gives -20, which is 10 off each side.
Comp& Stretch(Node& n, Vector2 inset) { return Rect(n, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, inset * -2.0f); }

Comp& Place(Node& n, Vector2 at, Vector2 pos, Vector2 size) { return Rect(n, at, at, {0.5f, 0.5f}, pos, size); }

Comp& Centred(Node& n, Vector2 position, Vector2 size) {
  return Rect(n, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

Comp& Image(Node& n, const char* sprite, Json color) {
  Comp& c = n.Add("UIImage").Set("_color", std::move(color)).Set("_raycastTarget", false);
  // A null sprite leaves the field out altogether.
  if (sprite) c.Set("_sprite", sprite);
  return c;
}

Comp& Plate(Node& n, Json color, bool raycast) {
  return n.Add("UIImage")
      .Set("_sprite", "ui/sprites/panel")
      .Set("_type", 1)
      .Set("_color", std::move(color))
      .Set("_raycastTarget", raycast);
}

Json Calls(Comp& target, const std::string& method) {
  return {{"calls", Json::array({{{"target", target.Ref()}, {"method", method}}})}};
}

}  // namespace contentgen
