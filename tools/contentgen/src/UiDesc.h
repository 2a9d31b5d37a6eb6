#pragma once
// Building blocks of the interface descriptions shared by the level canvases, the HUD, the
// arena's views and the shop: rectangles, plates, images and click calls, written the same
// way everywhere so every screen reads as one family.
#include "Describe.h"

#include <string>

namespace contentgen {

/// The dark glass of the interface plates: readable over sky and road alike.
Json Glass(float alpha = 0.55f);

/// Anchors, pivot, position and size in one call; `min`/`max` equal for a fixed-size element.
Comp& Rect(Node& n, engine::Vector2 min, engine::Vector2 max, engine::Vector2 pivot, engine::Vector2 pos,
           engine::Vector2 size);
/// The whole of the parent.
Comp& Fill(Node& n);
/// The whole of the parent less `inset` on every side.
Comp& Stretch(Node& n, engine::Vector2 inset = {0, 0});
/// A fixed-size element placed from the anchor `at` (0..1 of its parent).
Comp& Place(Node& n, engine::Vector2 at, engine::Vector2 pos, engine::Vector2 size);
/// A fixed-size element placed from the parent's centre.
Comp& Centred(Node& n, engine::Vector2 position, engine::Vector2 size);

/// An image that lets taps through; `sprite` may be null for a plain colour.
Comp& Image(Node& n, const char* sprite, Json color = Rgba(1, 1, 1));
/// The rounded panel sprite, sliced, in `color`.
Comp& Plate(Node& n, Json color, bool raycast = false);

/// A click list calling `method` on `target`.
Json Calls(Comp& target, const std::string& method);

}  // namespace contentgen
