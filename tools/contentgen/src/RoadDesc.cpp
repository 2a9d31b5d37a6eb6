/*
 * Builds pieces and pick-up lists from a few numbers, checking nothing; bad values surface, if at
 * all, when the road is built.
 */
#include "RoadDesc.h"

namespace contentgen {

Piece Piece::Straight(float length, std::vector<Pickup> pickups) {
  Piece p;
  p.kind = Kind::Straight;
  p.length = length;
  p.pickups = std::move(pickups);
  return p;
}

// Leaves `length` at 0, since Measure derives it from the angle and radius.
Piece Piece::Curve(float angle, float radius, std::vector<Pickup> pickups) {
  Piece p;
  p.kind = Kind::Curve;
  p.angle = angle;
  p.radius = radius;
  p.pickups = std::move(pickups);
  return p;
}

Piece Piece::Split(float length, int pickupBranch, std::vector<Pickup> pickups) {
  Piece p;
  p.kind = Kind::Split;
  p.length = length;
  p.pickupBranch = pickupBranch;
  p.pickups = std::move(pickups);
  return p;
}

std::vector<Pickup> Row(float from, float step, int count, float x) {
  std::vector<Pickup> out;
  for (int i = 0; i < count; ++i) out.push_back({from + step * static_cast<float>(i), x});
  return out;
}

// Starts on the -x side: Zigzag(6, 4, 4, 1.5f) gives 6, 10, 14 and 18 m at -1.5, 1.5, -1.5 and
// 1.5.
std::vector<Pickup> Zigzag(float from, float step, int count, float x) {
  std::vector<Pickup> out;
  for (int i = 0; i < count; ++i) out.push_back({from + step * static_cast<float>(i), i % 2 ? x : -x});
  return out;
}

}  // namespace contentgen
