#pragma once
// The road templates: their compact descriptions and writing them.
#include "ContentWriter.h"
#include "RoadDesc.h"

#include <vector>

namespace contentgen {

inline constexpr const char* RoadCity1Path = "templates/Roads/City1";
inline constexpr const char* RoadCity2Path = "templates/Roads/City2";
inline constexpr const char* RoadSmooth1Path = "templates/Roads/Smooth1";

struct NamedRoad {
  const char* path;
  RoadDesc desc;
};

/// Every road the game ships, with its content path.
std::vector<NamedRoad> AllRoads();

void WriteRoads(ContentWriter& out);

}  // namespace contentgen
