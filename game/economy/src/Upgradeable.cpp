#include <game/economy/Upgradeable.h>
#include <game/economy/Upgrades.h>

#include <cmath>
#include <stdexcept>

namespace game {

int Upgradeable::price() const {
  // The exponent is a float product, the rest double: the shipped price list follows
  // exactly this arithmetic.
  const float exponent = static_cast<float>(_upgrades) * 2.25f;
  const double raw = std::pow(static_cast<double>(1.1f), static_cast<double>(exponent)) * DefaultPrice / 10.0;
  return static_cast<int>(std::floor(raw)) * 10;
}

bool Upgradeable::CanUpgrade() const { return _upgrades + 1 < Upgrades::MaxLevel + 1; }

void Upgradeable::Upgrade() {
  if (!CanUpgrade()) throw std::logic_error("Can't upgrade.");
  ++_upgrades;
  OnUpdgrade();
  Upgraded.Raise();
}

}  // namespace game
