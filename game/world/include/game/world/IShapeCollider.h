#pragma once
// Marks the monster's visible body shape for the world's triggers (an obstacle zone
// is crossed only by the monster, not by debris or the boss), so the world needs
// nothing of the monster's code.

namespace game {

class IShapeCollider {
 public:
  virtual ~IShapeCollider() = default;
};

}  // namespace game
