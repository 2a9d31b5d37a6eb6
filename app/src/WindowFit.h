#pragma once
#include <engine/platform/Application.h>

namespace app {

/// The largest size of `design`'s aspect that fits 90% of the usable screen area, never
/// larger than `design` itself; `design` when the area is unknown (zero).
engine::Vector2Int FitWindow(engine::Vector2Int design, engine::Rect usable);

}  // namespace app
