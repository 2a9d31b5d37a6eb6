#include "WindowFit.h"

#include <algorithm>
#include <cmath>

namespace app {

engine::Vector2Int FitWindow(engine::Vector2Int design, engine::Rect usable) {
  if (usable.width <= 0 || usable.height <= 0 || design.x <= 0 || design.y <= 0) return design;
  // Leave room for the title bar and the edges of the screen.
  float scale = std::min({1.0f, usable.width * 0.9f / design.x, usable.height * 0.9f / design.y});
  return {std::max(1, static_cast<int>(std::floor(design.x * scale))),
          std::max(1, static_cast<int>(std::floor(design.y * scale)))};
}

}  // namespace app
