#pragma once
// The coins and obstacles of the roads: coin lines and arcs the monster picks up as it
// runs, barriers that shrink it when it runs into them, and pads that disarm the barrier
// ahead in their lane. Where they lie is a table per road, piece by piece, like the
// pick-ups; a piece's frame turns distances along it into places.
#include "Describe.h"
#include "Props.h"

#include <engine/math/Vector.h>

#include <functional>
#include <string>
#include <vector>

namespace contentgen {

inline constexpr const char* CoinClipPath = "sounds/Coin";
inline constexpr const char* PickupClipPath = "sounds/Pop";
/// The size change of running into a barrier.
inline constexpr float ObstacleDamage = -0.3f;

/// `count` coins from `at`, `step` apart, sliding sideways from `x0` to `x1` on an eased
/// curve (a line when both are equal).
struct CoinRun {
  float at = 0;
  float step = 1;
  int count = 1;
  float x0 = 0, x1 = 0;
};

struct ObstacleSpot {
  float at = 0;
  float x = 0;
  /// Metres before the barrier of the pad that disarms it (0: no pad).
  float zoneBefore = 0;
};

struct PieceItems {
  std::vector<CoinRun> coins;
  std::vector<ObstacleSpot> obstacles;
};

/// A place on a piece's centre line and the heading there (degrees about +Y).
struct PiecePoint {
  engine::Vector3 p;
  float yaw = 0;
};
using PieceFrame = std::function<PiecePoint(float along)>;

/// The feedback of a pick-up `collectable` (a Coin or IncreaseableObject on `item`): a
/// sparkle burst of `color` and the `clip` on `item` itself, a selection tick, and
/// `visible` (a child) as what is removed, so the burst and sound play out.
void AddCollectFeedback(Node& item, Comp& collectable, Node& visible, const char* clip, const Json& color);

/// Adds the coins, obstacles and zones of piece `pieceNumber` (1-based) of `road` under
/// `part`; `counter` numbers them across the road. A coin or barrier that would stand inside
/// one of the piece's `props` is a content mistake (std::runtime_error naming both).
void AddCoinsAndObstacles(Node& part, const std::string& road, int pieceNumber, const PieceFrame& frame,
                          const std::vector<PropPlacement>& props, int& counter);

}  // namespace contentgen
