#pragma once
// A road in a few lines: pieces one after the other (straight, curve, or a split into
// two branches that join again), growth pick-ups placed on them, and the road's look.
// The last piece ends the road. Distances in metres, angles in degrees (+ turns right).
#include <string>
#include <vector>

namespace contentgen {

struct StyleColors;

struct Pickup {
  float at = 0;  ///< metres from the start of the piece (of the branch's straight stretch on a split)
  float x = 0;   ///< sideways from the centre line, + right
};

struct Piece {
  enum class Kind { Straight, Curve, Split };
  Kind kind = Kind::Straight;
  float length = 0;        ///< straight and split: forward length
  float angle = 0;         ///< curve
  float radius = 0;        ///< curve
  int pickupBranch = 1;    ///< split: the branch with the pick-ups (0 left, 1 right)
  std::vector<Pickup> pickups;

  static Piece Straight(float length, std::vector<Pickup> pickups = {});
  static Piece Curve(float angle, float radius, std::vector<Pickup> pickups = {});
  static Piece Split(float length, int pickupBranch, std::vector<Pickup> pickups = {});
};

struct RoadDesc {
  std::string name;
  int levelType = 0;  ///< LevelType: 0 ground, 1 air
  float width = 6;
  float branchWidth = 4;
  /// Sideways distance of each branch's centre line on its straight stretch.
  float branchOffset = 3.5f;
  /// Forward length over which a branch swings out (and, at its end, back in).
  float branchSwing = 9;
  float propSpacing = 7;
  /// The level style whose colours the road and its buildings wear (Styles.h).
  const StyleColors* style = nullptr;
  std::vector<Piece> pieces;
};

/// `count` pick-ups from `from`, `step` apart, at sideways `x`.
std::vector<Pickup> Row(float from, float step, int count, float x);
/// Alternating between -x and +x.
std::vector<Pickup> Zigzag(float from, float step, int count, float x);

}  // namespace contentgen
