#pragma once
// What the monster's body needs of an obstacle it runs into.

namespace game {

class IObstacle {
 public:
  virtual ~IObstacle() = default;
  /// The size change the contact costs (negative shrinks; 0 when disarmed or already run
  /// into). Counts the collision for the level when non-zero, so call it only when the hit
  /// takes effect.
  virtual float ApplyDamage() = 0;
};

}  // namespace game
