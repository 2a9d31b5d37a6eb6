/*
 * Sells one upgrade from a button, for money when the balance covers the price and otherwise for a
 * rewarded video. Init hands in the model and the balance, and the view listens once it has them
 * and is enabled. A change of the balance redraws it. Both ways of paying end in UpgradeAnyway,
 * which raises the level, saves the balance and redraws.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <game/economy/Money.h>
#include <game/economy/UpgradeButtonView.h>
#include <game/economy/Upgradeable.h>
#include <game/levels/EconomyContracts.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/LevelEvents.h>
#include <game/monetisation/AdsSettings.h>

#include <string>

using NerrinPlugin::Ads::AdsManager;
using NerrinPlugin::Ads::RewardedVideoResult;

namespace game {

void UpgradeButtonView::Fields(engine::FieldVisitor& f) {
  f("_adsSettings", _adsSettings)("_upgradesText", _upgradesText)("_bottomText", _bottomText)(
      "_bottomCoinImage", _bottomCoinImage)("_bottomAdImage", _bottomAdImage)("_button", _button);
}

void UpgradeButtonView::Init(std::shared_ptr<Upgradeable> upgradeable, std::shared_ptr<Money> money) {
  // Must come before the balance is replaced: Listen unsubscribes from whatever _money holds, and
  // the old balance would otherwise keep calling this view.
  Listen(false);
  _upgradeable = std::move(upgradeable);
  _money = std::move(money);
  // The buttons are usually wired while still hidden (the start menu shows them after the
  // first wins); the listeners follow the button's own enabled state from then on.
  if (isActiveAndEnabled()) Listen(true);
  UpdateView();
}

void UpgradeButtonView::OnEnabled() {
  // Enabled before Init there is nothing to show yet; Init then starts the listening itself.
  if (!_upgradeable) return;
  Listen(true);
  UpdateView();
}

void UpgradeButtonView::OnDisabled() { Listen(false); }

void UpgradeButtonView::OnFirstFrame() { _startMenu = GetComponentInParent<IUpgradeTapReporter>(true); }

void UpgradeButtonView::Listen(bool on) {
  // Init and OnEnabled may both switch listening on. The flag keeps a handler from being
  // subscribed twice, which would make one press buy two levels.
  if (on == _listening) return;
  _listening = on;
  if (engine::Button* button = _button.get()) {
    if (on)
      button->clicked().Subscribe(this, &UpgradeButtonView::OnButtonClick);
    else
      button->clicked().Unsubscribe(this, &UpgradeButtonView::OnButtonClick);
  }
  if (Money* money = _money.get()) {
    if (on)
      money->ValueChanged.Subscribe(this, &UpgradeButtonView::OnMoneyValueChanged);
    else
      money->ValueChanged.Unsubscribe(this, &UpgradeButtonView::OnMoneyValueChanged);
  }
}

void UpgradeButtonView::UpdateView() {
  Upgradeable* upgrade = _upgradeable.get();
  if (!upgrade || !_money) return;
  const int level = upgrade->upgrades();
  if (engine::Text* text = _upgradesText.get()) text->SetText("Level " + std::to_string(level));
  engine::Text* bottom = _bottomText.get();
  // Checked before the price, so at the last level neither a price nor a video is offered.
  if (!upgrade->CanUpgrade()) {
    if (engine::Button* button = _button.get()) button->SetInteractable(false);
    if (bottom) bottom->SetText("Max");
    SwitchBottomImage(BottomImage::Coin);
  } else if (_money->Value() < upgrade->price()) {
    // The balance falls short of the price. At a price of 120, a balance of 119 shows "Free" and
    // 120 shows the price.
    if (bottom) bottom->SetText("Free");
    SwitchBottomImage(BottomImage::Ad);
    // Runs at each redraw in this state, so also when the balance changes but is still too low.
    if (AdsSettings* ads = _adsSettings.get()) ads->OpenMenuWithReward(Offer);
  } else {
    if (bottom) bottom->SetText(std::to_string(upgrade->price()));
    SwitchBottomImage(BottomImage::Coin);
  }
}

void UpgradeButtonView::SwitchBottomImage(BottomImage image) {
  engine::GameObject* coin = _bottomCoinImage.get();
  engine::GameObject* ad = _bottomAdImage.get();
  // Both are hidden first, so whatever was shown before, at most one image is left.
  if (coin) coin->SetActive(false);
  if (ad) ad->SetActive(false);
  engine::GameObject* shown = image == BottomImage::Coin ? coin : ad;
  if (shown) shown->SetActive(true);
}

void UpgradeButtonView::OnButtonClick() {
  Upgradeable* upgrade = _upgradeable.get();
  Money* money = _money.get();
  if (!upgrade || !money) return;
  // At the last level the model would refuse after the coins were taken; refuse first,
  // so a stray press spends nothing.
  if (!upgrade->CanUpgrade()) {
    UpdateView();
    return;
  }
  // Read once before anything changes, so the amount compared is the amount spent.
  const int price = upgrade->price();
  if (money->Value() >= price) {
    // Taken before the upgrade, so a step from 4 to 5 is reported with 4.
    const int levelBefore = upgrade->upgrades();
    // Spend raises ValueChanged, so the view redraws here with the lower balance and the old
    // level. UpgradeAnyway redraws it again with the new one.
    money->Spend(price);
    ReportTap(levelBefore);
    UpgradeAnyway();
    return;
  }
  auto* rewarded = AdsManager::Rewarded();
  // Without enough money and without a loaded video, the press has no effect.
  if (!rewarded || !rewarded->IsLoaded()) return;
  // The video may outlive the button (a scene change behind it): the answer then goes nowhere.
  rewarded->Show(Placement, [self = engine::Ref<UpgradeButtonView>(this)](RewardedVideoResult result) {
    if (UpgradeButtonView* view = self.get()) view->Upgrade(result);
  });
  if (AdsSettings* ads = _adsSettings.get()) ads->StartShowRewarded(PlacementName());
}

void UpgradeButtonView::Upgrade(RewardedVideoResult result) {
  if (result != RewardedVideoResult::Completed) return;
  Upgradeable* upgrade = _upgradeable.get();
  if (!upgrade || !_money) return;
  // The level may have changed while the video ran, so it is checked again: Upgrade throws at the
  // last level.
  if (!upgrade->CanUpgrade()) {
    UpdateView();
    return;
  }
  UpgradeAnyway();
}

// Callers have already checked the model, the balance and CanUpgrade; nothing is checked again
// here.
void UpgradeButtonView::UpgradeAnyway() {
  // A StoredUpgradeable writes its level inside this call, which leaves the balance to be saved
  // below.
  _upgradeable->Upgrade();
  JsonSaveLoad store;
  _money->Save(store);
  UpdateView();
}

// Gives the offer, a space and the name of the button's object, or of this view's own object when
// no button is set.
std::string UpgradeButtonView::PlacementName() const {
  const engine::GameObject* object = _button ? _button->gameObject() : gameObject();
  return std::string(Offer) + " " + object->name();
}

void UpgradeButtonView::ReportTap(int levelBefore) {
  // The search in OnFirstFrame may not have run or may have found nothing, so it is tried again at
  // the tap.
  if (!_startMenu) _startMenu = GetComponentInParent<IUpgradeTapReporter>(true);
  if (IUpgradeTapReporter* menu = _startMenu.get()) {
    menu->UpgradeUp(PlacementName(), levelBefore);
    return;
  }
  // A button outside a start menu (a test bench, a debug panel) still reaches analytics.
  if (LevelEvents* hub = engine::FindObjectOfType<LevelEvents>()) hub->FireUpgradeTaped(PlacementName(), levelBefore);
}

}  // namespace game

using game::UpgradeButtonView;
ENGINE_REGISTER_COMPONENT(UpgradeButtonView)
