/*
 * Ties one upgrade level to its field in the stored record: read at construction, written back
 * after each upgrade.
 */
#include <game/economy/StoredUpgradeable.h>
#include <game/economy/Upgrades.h>
#include <game/levels/JsonSaveLoad.h>

namespace game {

StoredUpgradeable::StoredUpgradeable(Upgrades& upgrades, Field field) : _upgrades(upgrades), _field(field) {
  JsonSaveLoad store;
  _upgrades.Load(store);
  SetUpgrades(_field == Field::Force ? _upgrades.forceMultiplierUpgrades() : _upgrades.coinMultiplierUpgrades());
}

// Upgrade calls this after raising the level, so upgrades() is already the new one.
void StoredUpgradeable::OnUpdgrade() {
  JsonSaveLoad store;
  // If the other model has since stored coin level 5, saving a copy that still says 4 would undo
  // that upgrade.
  _upgrades.Load(store);
  if (_field == Field::Force)
    _upgrades.SetForceMultiplierUpgrades(upgrades());
  else
    _upgrades.SetCoinMultiplierUpgrades(upgrades());
  _upgrades.Save(store);
}

}  // namespace game
