#pragma once
// The level catalogues (the default one and the "RoadTest" alternative) and the monster
// products. Needs the roads and fighters written first.
#include "ContentWriter.h"

namespace contentgen {

inline constexpr const char* LevelsPath = "assets/Levels";
inline constexpr const char* RoadTestLevelsPath = "assets/LevelsRoadTest";
inline constexpr const char* GlormProductsPath = "assets/GlormProducts";

void WriteCatalogues(ContentWriter& out);

}  // namespace contentgen
