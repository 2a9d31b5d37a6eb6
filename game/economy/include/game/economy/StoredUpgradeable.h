#pragma once
// An upgrade whose level is one field of the stored Upgrades record: read from the store
// when built, and written back after each level gained, the record reloaded first so the
// other upgrade's level (saved meanwhile by its own model) is kept.
#include <game/economy/Upgradeable.h>

namespace game {

class Upgrades;

class StoredUpgradeable : public Upgradeable {
 public:
  enum class Field { Force, Coin };

 protected:
  StoredUpgradeable(Upgrades& upgrades, Field field);
  void OnUpdgrade() final;

 private:
  Upgrades& _upgrades;
  Field _field;
};

}  // namespace game
