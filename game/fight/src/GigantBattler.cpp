/*
 * Picks one random Gigant from each side, activates both, makes them enemies and starts the duel.
 */
#include <game/fight/Gigant.h>
#include <game/fight/GigantBattler.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/platform/Log.h>

namespace game {

void GigantBattler::Fields(engine::FieldVisitor& f) {
  f("_leftGigants", _leftGigants)("_rightGigants", _rightGigants);
}

Gigant* GigantBattler::Pick(const std::vector<engine::Ref<Gigant>>& side, const char* name) const {
  if (side.empty()) {
    engine::Log::Error(gameObject()->path() + ": GigantBattler: " + name + " is empty");
    return nullptr;
  }
  // Relies on the upper bound being exclusive, so the index stays within the list. The empty case
  // has to be handled before this.
  Gigant* gigant = side[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(side.size())))].get();
  if (gigant) gigant->gameObject()->SetActive(true);
  return gigant;
}

void GigantBattler::OnCreated() {
  _currentLeftGigant = Pick(_leftGigants, "_leftGigants");
  _currentRightGigant = Pick(_rightGigants, "_rightGigants");
}

void GigantBattler::OnFirstFrame() {
  Gigant* left = _currentLeftGigant.get();
  Gigant* right = _currentRightGigant.get();
  if (!left || !right) return;
  // Both must know their enemy before the first attack. Only the left one is started, as the right
  // one strikes back from TakeDamage.
  left->GetEnemy(right);
  right->GetEnemy(left);
  left->StartAttack();
}

}  // namespace game

using game::GigantBattler;
ENGINE_REGISTER_COMPONENT(GigantBattler)
