#pragma once
// The icons the game's interface uses, each a size, a nine-slice border and a painting.
#include "Painter.h"

#include <engine/math/Vector.h>

#include <string>
#include <vector>

namespace spritegen {

struct IconDef {
  std::string name;
  int width, height;
  engine::Vector4 border;  ///< left, bottom, right, top in pixels (panels and bars slice)
  std::function<void(Painter&)> paint;
};

/// In atlas order.
std::vector<IconDef> Icons();

}  // namespace spritegen
