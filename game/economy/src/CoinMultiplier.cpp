#include <game/economy/CoinMultiplier.h>

#include <cmath>

namespace game {

float CoinMultiplier::MultiplierAt(int level) const {
  // The float 1.1 widened, the power in double precision.
  return static_cast<float>(std::pow(static_cast<double>(AddedMultiplier), static_cast<double>(level)));
}

}  // namespace game
