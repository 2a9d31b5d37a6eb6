#pragma once
// What the monster's shape needs of a coin it touches.

namespace game {

class ICoin {
 public:
  virtual ~ICoin() = default;
  /// False (and nothing happens) when it was already collected.
  virtual bool Collect() = 0;
};

}  // namespace game
