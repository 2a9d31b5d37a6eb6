#pragma once
// Builds a road template from its compact description: one road part per piece (two for
// a split), each a Bezier path with its road mesh, an entry trigger at the end of the
// piece before it, pick-ups on it and buildings beside it.
//
// Parts lie in the road's own space, starting at the origin heading +Z. A part's entry
// trigger covers the last metres of the piece before it, so the monster enters the next
// part before the mover reaches the end of the current one; the two branches of a split
// have one trigger each, over the left and the right half of the road.
#include "Describe.h"
#include "RoadDesc.h"

namespace contentgen {

/// Road colours of a style (the level's road container may replace them).
Json RoadTopMaterial(const StyleColors& style);
Json RoadSideMaterial(const StyleColors& style);

/// Fills `doc` with the road's template root.
void BuildRoad(Doc& doc, const RoadDesc& desc);

}  // namespace contentgen
