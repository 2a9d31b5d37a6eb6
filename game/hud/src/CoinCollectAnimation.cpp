/*
 * Starts the coin flight whenever the level's money announces a change. It listens only while
 * enabled, and the flight itself is run by the AddMoneyAnimation on the same object.
 */
#include <game/hud/CoinCollectAnimation.h>

#include <engine/core/Fields.h>
#include <game/economy/MoneyOnLevel.h>
#include <game/hud/AddMoneyAnimation.h>

namespace game {

void CoinCollectAnimation::Fields(engine::FieldVisitor& f) { f("_money", _money); }

void CoinCollectAnimation::OnCreated() { _addMoneyAnimation = GetComponent<AddMoneyAnimation>(); }

void CoinCollectAnimation::OnEnabled() {
  if (MoneyOnLevel* m = _money.get()) m->ValueChanged.Subscribe(this, &CoinCollectAnimation::OnMoneyChanged);
}

void CoinCollectAnimation::OnDisabled() {
  if (MoneyOnLevel* m = _money.get()) m->ValueChanged.Unsubscribe(this, &CoinCollectAnimation::OnMoneyChanged);
}

// The signal carries no amount, so every change launches the same number of coins.
void CoinCollectAnimation::OnMoneyChanged() {
  if (AddMoneyAnimation* a = _addMoneyAnimation.get()) a->PlayAnimation();
}

}  // namespace game

using game::CoinCollectAnimation;
ENGINE_REGISTER_COMPONENT(CoinCollectAnimation)
