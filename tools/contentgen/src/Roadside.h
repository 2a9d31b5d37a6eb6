#pragma once
// The roadside scenery of the normal levels' roads: street lamps and trees on the strip
// between the road's edge and its buildings, and small houses behind the buildings. Each
// ordinary road part gets spawners that lay their groups along the part's path when the
// level starts, one group per frame.
#include "ContentWriter.h"
#include "Describe.h"
#include "Props.h"

#include <string>
#include <vector>

namespace contentgen {

inline constexpr const char* RoadsideLampsPath = "templates/Environment/Lamps";
inline constexpr const char* RoadsideTreesPath = "templates/Environment/Trees";
inline constexpr const char* RoadsidePinesPath = "templates/Environment/Pines";
inline constexpr const char* RoadsideHousesPath = "templates/Environment/Houses";

/// The group templates; before the roads that spawn them.
void WriteRoadsideTemplates(ContentWriter& out);

/// Whether `road` (a road description's name) carries roadside scenery.
bool HasRoadside(const std::string& road);

/// The spawners of one ordinary part `length` metres long, laying out along the path
/// component `pathRef`; spots beside `props` that stand at the road's edge are left free.
void AddRoadside(Node& part, const std::string& road, const std::string& pathRef, float length, float roadWidth,
                 const std::vector<PropPlacement>& props, int pieceNumber);

}  // namespace contentgen
