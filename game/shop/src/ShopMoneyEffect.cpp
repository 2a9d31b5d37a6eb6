/*
 * Triggers the shake animation when the shop reports too little money, which TryBuyRandom does
 * only for hats. It listens only while enabled, and the subscription is dropped on disabling so
 * that the shop does not call a disabled component.
 */
#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <game/shop/Shop.h>
#include <game/shop/ShopMoneyEffect.h>

namespace game {

void ShopMoneyEffect::Fields(engine::FieldVisitor& f) { f("_shop", _shop)("_selfAnimator", _selfAnimator); }

void ShopMoneyEffect::OnEnabled() {
  if (Shop* shop = _shop.get()) shop->NotEnoughMoney.Subscribe(this, &ShopMoneyEffect::OnNotEnoughMoney);
}

void ShopMoneyEffect::OnDisabled() {
  if (Shop* shop = _shop.get()) shop->NotEnoughMoney.Unsubscribe(this, &ShopMoneyEffect::OnNotEnoughMoney);
}

void ShopMoneyEffect::OnNotEnoughMoney() {
  if (engine::Animator* animator = _selfAnimator.get()) animator->SetTrigger(Shake);
}

}  // namespace game

using game::ShopMoneyEffect;
ENGINE_REGISTER_COMPONENT(ShopMoneyEffect)
