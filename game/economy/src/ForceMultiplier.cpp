/*
 * Turns an upgrade level into a factor that grows linearly, by AddedMultiplier a level.
 */
#include <game/economy/ForceMultiplier.h>

namespace game {

float ForceMultiplier::MultiplierAt(int level) const {
  return DefaultMultiplier + static_cast<float>(level) * AddedMultiplier;
}

}  // namespace game
