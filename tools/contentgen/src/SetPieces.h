#pragma once
// The road's set pieces in a few levels: a river under the road whose footbridges rise when
// the monster steps on the plate before it, a log the stream carries past, scrolling water;
// and a teleport pair on the empty branch of a split.
#include "Collectables.h"
#include "ContentWriter.h"
#include "Describe.h"

#include <engine/math/Vector.h>

#include <string>

namespace contentgen {

inline constexpr const char* WaterTexturePath = "textures/Water.png";
inline constexpr const char* BridgeButtonAnimatorPath = "animators/BridgeButton";

/// The water texture and the plate's controller; before the roads.
void WriteSetPieceAssets(ContentWriter& out);

/// Whether the street's buildings keep clear of `along` metres on piece `pieceNumber` (a river runs there).
bool KeepsStreetClear(const std::string& road, int pieceNumber, float along);

/// The set pieces of an ordinary piece, placed through `at` (metres along it to a point).
void AddPieceSetPieces(Node& part, const std::string& road, int pieceNumber, const PieceFrame& at, float roadWidth);

/// The set pieces of one branch of a split: its straight stretch runs from `from` to `to`.
void AddBranchSetPieces(Node& branch, const std::string& road, int pieceNumber, int branchIndex, engine::Vector3 from,
                        engine::Vector3 to, float yaw, float branchWidth);

}  // namespace contentgen
