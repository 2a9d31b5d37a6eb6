/*
 * Runs the review panel from opening to switching off. Opening activates the object, requests a
 * store review and announces the prompt; an answer starts the closing animation and raises its
 * events at once, without waiting for the store.
 */
#include <game/rateus/RateUsMenu.h>

#include <engine/anim/Animator.h>
#include <engine/core/GameObject.h>
#include <engine/services/Services.h>

namespace game {

void RateUsMenu::OnCreated() { _animator = GetComponent<engine::Animator>(); }

void RateUsMenu::Open() {
  gameObject()->SetActive(true);
  StartReviewFlow();
  Show.Raise();
}

void RateUsMenu::OnSureButtonClick() {
  StartReviewFlow();
  CloseMenu();
  Closed.Raise();
  CloseMenu();
  Rated.Raise();
}

void RateUsMenu::OnNopeButtonClick() {
  CloseMenu();
  Closed.Raise();
}

void RateUsMenu::TurnOffMenu() { gameObject()->SetActive(false); }

void RateUsMenu::CloseMenu() {
  if (engine::Animator* animator = _animator.get()) animator->Play(Close);
}

void RateUsMenu::StartReviewFlow() {
  // Each request gets its own Flow, kept alive by the callbacks, so a late answer to an earlier
  // request cannot change the token of the newer one that HasReviewToken reads.
  auto flow = std::make_shared<Flow>();
  _flow = flow;
  engine::Services::storeReview().RequestReviewFlow([flow](const engine::ReviewRequestResult& result) {
    if (!result.ok) return;
    flow->token = result.info;
    engine::Services::storeReview().LaunchReviewFlow(result.info, [flow] { flow->token.reset(); });
  });
}

}  // namespace game

using game::RateUsMenu;
ENGINE_REGISTER_COMPONENT(RateUsMenu)
ENGINE_REGISTER_METHOD(RateUsMenu, Open)
ENGINE_REGISTER_METHOD(RateUsMenu, OnSureButtonClick)
ENGINE_REGISTER_METHOD(RateUsMenu, OnNopeButtonClick)
ENGINE_REGISTER_METHOD(RateUsMenu, TurnOffMenu)
ENGINE_REGISTER_METHOD(RateUsMenu, CloseMenu)
