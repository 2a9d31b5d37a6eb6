#include <game/economy/CoinMultiplier.h>
#include <game/economy/Upgrades.h>
#include <game/levels/JsonSaveLoad.h>

#include <cmath>

namespace game {

CoinMultiplier::CoinMultiplier(Upgrades& upgrades) : _upgrades(upgrades) {
  JsonSaveLoad store;
  _upgrades.Load(store);
  SetUpgrades(_upgrades.coinMultiplierUpgrades());
}

float CoinMultiplier::MultiplierAt(int level) const {
  return static_cast<float>(std::pow(static_cast<double>(AddedMultiplier), static_cast<double>(level)));
}

void CoinMultiplier::OnUpdgrade() {
  // The force model may have saved its own level since this record was read.
  JsonSaveLoad store;
  _upgrades.Load(store);
  _upgrades.SetCoinMultiplierUpgrades(upgrades());
  _upgrades.Save(store);
}

}  // namespace game
