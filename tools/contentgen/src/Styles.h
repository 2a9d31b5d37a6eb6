#pragma once
// The levels' colour themes. Each is written as a Style asset, and the generator paints
// the scenes and the roads with the same colours, so what a level shows is its style
// without a run-time recolouring pass.
#include "ContentWriter.h"
#include "Describe.h"

#include <engine/math/Vector.h>

namespace contentgen {

struct StyleColors {
  const char* path;  ///< content path of the Style asset
  engine::Color buildingsOuter, buildingsInner;
  engine::Color fog, city;  ///< fog and horizon; the city's far silhouettes
  engine::Color skyTop;
  engine::Color roadTop, roadSide;
  engine::Color ground, water;
};

const StyleColors& DayStyle();
const StyleColors& SunsetStyle();

Json ColorJson(engine::Color c);
/// `c` with its rgb scaled (shadowed roofs, window frames); alpha kept.
engine::Color Shade(engine::Color c, float factor);

void WriteStyle(ContentWriter& out, const StyleColors& style);

/// On a road template's root: the looks `style` painted it with, and the shades of them the
/// builders use, so a level of another style can recolour the spawned road.
void AddStyleLooks(Node& root, const StyleColors& style);
/// The shipped styles (Day, Sunset and the later levels' own).
void WriteStyles(ContentWriter& out);

}  // namespace contentgen
