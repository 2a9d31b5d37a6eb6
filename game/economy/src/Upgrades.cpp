/*
 * Reads and writes both upgrade levels as one record, and checks each level against the allowed
 * range as it is read.
 */
#include <engine/platform/Log.h>
#include <game/economy/Upgrades.h>
#include <game/levels/ISaveLoadVisitor.h>
#include <game/levels/JsonSaveLoad.h>

#include <string>

namespace game {
namespace {

// Both ends of the range count as valid. With level at 3, a stored 25 is taken, while 0 or 26
// leaves 3 and logs a warning naming the member.
void Take(int stored, int& level, const char* member) {
  if (stored >= Upgrades::MinLevel && stored <= Upgrades::MaxLevel) {
    level = stored;
    return;
  }
  engine::Log::Warning(std::string("Saved record '") + JsonSaveLoad::SavedUpgradesKey + "': " + member + " = " +
                       std::to_string(stored) + " is not an upgrade level; keeping " + std::to_string(level));
}

}  // namespace

void Upgrades::Load(ISaveLoadVisitor& visitor) {
  const UpgradesRecord stored = visitor.Load(UpgradesRecord{_forceMultiplierUpgrades, _coinMultiplierUpgrades});
  // The levels are taken one by one, so a bad force level does not cost the player a good coin
  // level.
  Take(stored.forceMultiplierUpgrades, _forceMultiplierUpgrades, "_forceMultiplierUpgrades");
  Take(stored.coinMultiplierUpgrades, _coinMultiplierUpgrades, "_coinMultiplierUpgrades");
}

void Upgrades::Save(ISaveLoadVisitor& visitor) {
  visitor.Save(UpgradesRecord{_forceMultiplierUpgrades, _coinMultiplierUpgrades});
}

}  // namespace game
