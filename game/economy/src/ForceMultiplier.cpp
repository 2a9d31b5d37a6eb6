#include <game/economy/ForceMultiplier.h>
#include <game/economy/Upgrades.h>
#include <game/levels/JsonSaveLoad.h>

namespace game {

ForceMultiplier::ForceMultiplier(Upgrades& upgrades) : _upgrades(upgrades) {
  JsonSaveLoad store;
  _upgrades.Load(store);
  SetUpgrades(_upgrades.forceMultiplierUpgrades());
}

float ForceMultiplier::MultiplierAt(int level) const {
  return DefaultMultiplier + static_cast<float>(level) * AddedMultiplier;
}

void ForceMultiplier::OnUpdgrade() {
  // The coin model may have saved its own level since this record was read.
  JsonSaveLoad store;
  _upgrades.Load(store);
  _upgrades.SetForceMultiplierUpgrades(upgrades());
  _upgrades.Save(store);
}

}  // namespace game
