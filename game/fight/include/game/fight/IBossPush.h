#pragma once
// What the monster's attack needs from the boss push: one launch with a force
// fraction. The boss fight's pusher implements it (beside the level flow's
// IBossPusher, which hears when the boss has stopped).

namespace game {

class IBossPush {
 public:
  virtual ~IBossPush() = default;
  /// force: 0..1, the monster's size over its maximum size.
  virtual void Push(float force) = 0;
};

}  // namespace game
