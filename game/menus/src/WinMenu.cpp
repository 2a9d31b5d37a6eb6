/*
 * Pays out a won level and offers to enlarge the sum for a rewarded video. SetupMultiplier has to
 * run before Show, which fixes the bonus, displays the total and saves it to the wallet. The
 * player then moves on through OnNextLevel or watches a video, whose result comes back to
 * MultiplyMoney. Listeners follow along through the events raised on the way.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/ui/Text.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyInitializer.h>
#include <game/economy/MoneyOnLevel.h>
#include <game/levels/IMoneyMultiplier.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/SceneLoader.h>
#include <game/menus/WinMenu.h>

#include <game/economy/ForceMultiplier.h>
#include <game/economy/Upgrades.h>
#include <game/monetisation/AdsSettings.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

using NerrinPlugin::Ads::AdsManager;
using NerrinPlugin::Ads::RewardedVideoResult;

constexpr const char* RewardedPlacement = "rewarded";

// The first paid win is worth the first push-force upgrade.
int FirstForceUpgradePrice() {
  Upgrades upgrades;
  return ForceMultiplier(upgrades).price();
}

}  // namespace

void WinMenu::Fields(engine::FieldVisitor& f) {
  f("_moneyInitializer", _moneyInitializer)("_moneyOnLevel", _moneyOnLevel)("_moneyMultiplier", _moneyMultiplier)(
      "_sceneLoader", _sceneLoader)("_addedMoney", _addedMoney)("_addMoneyAnimation", _addMoneyAnimation)(
      "_winConfetty", _winConfetty);
}

void WinMenu::Init(AdsSettings* adsSettings) { _adsSettings = adsSettings; }

int WinMenu::LevelMoney() const {
  const MoneyOnLevel* money = _moneyOnLevel.get();
  return money ? money->Value() : 0;
}

// Keeps the factor at 1 or more, so a source that returns 0 cannot wipe out the pay-out. Show and
// AddMoney both use the stored value.
void WinMenu::SetupMultiplier() {
  const IMoneyMultiplier* source = _moneyMultiplier.get();
  // A level without the multiplier bands pays its coins once.
  _multiplier = source ? std::max(1, source->CalculateMultiplier()) : 1;
  MultiplierReceived.Raise(_multiplier);
}

// Tops a first paid win up to the upgrade price, before the multiplier: with a price of 50, level
// money of 30 gives 20, and 50 or more gives 0. The mere presence of the key ends the bonus,
// whatever number it holds.
int WinMenu::CalculateBonusMoney() const {
  if (engine::PlayerPrefs::HasKey(MultiplierCountKey)) return 0;
  const int price = FirstForceUpgradePrice();
  const int levelMoney = LevelMoney();
  return levelMoney < price ? price - levelMoney : 0;
}

void WinMenu::Show() {
  _bonusMoney = CalculateBonusMoney();
  // Has to precede AddMoney, which changes the level money. With 30 coins, a bonus of 20 and a
  // multiplier of 3 this shows 150; afterwards the level money is itself 150 and the same formula
  // would give 510.
  ShowAddedMoney(_multiplier * (_bonusMoney + LevelMoney()));
  if (AdsSettings* ads = _adsSettings.get()) ads->OpenMenuWithReward(MultiplyPlacement);
  if (ICoinFlight* flight = _addMoneyAnimation.get()) flight->Play({});
  AddMoney();
  if (IWinConfetti* confetti = _winConfetty.get()) confetti->Play(1.0f);
  Showed.Raise();
}

void WinMenu::AddMoney() {
  MoneyOnLevel* levelMoney = _moneyOnLevel.get();
  MoneyInitializer* wallet = _moneyInitializer.get();
  // Leaving here keeps the counter as it was, so an unpaid win does not use up the first-win
  // bonus.
  if (!levelMoney || !wallet) {
    engine::Log::Warning("WinMenu: the level money or the wallet is not set; nothing is paid out");
    return;
  }
  // Bonus first, then multiplier, to match the sum on screen: (30 + 20) * 3 = 150, not 30 * 3 + 20
  // = 110.
  levelMoney->Add(_bonusMoney);
  levelMoney->Multiply(_multiplier);
  std::shared_ptr<Money> money = wallet->Initialize();
  money->Add(levelMoney->Value());
  // The counter goes into the store before the wallet writes it, so the pay-out and the
  // count of paid wins reach the disk in one write: a kill can never pay a bonus twice.
  engine::PlayerPrefs::SetInt(MultiplierCountKey, engine::PlayerPrefs::GetInt(MultiplierCountKey, 0) + 1);
  JsonSaveLoad store;
  money->Save(store);
}

void WinMenu::ShowRewardForMultiply() {
  // The flag is set by a completed video alone, so a cancelled one can be tried again.
  if (_isMultiplied) return;
  NerrinPlugin::Ads::IRewardedSource* rewarded = AdsManager::Rewarded();
  if (!rewarded || !rewarded->IsLoaded()) {
    RewardedFailed.Raise();
    return;
  }
  RewardedStarted.Raise();
  // The result arrives through a callback, so it holds a Ref instead of a bare this and does
  // nothing once the menu is gone.
  rewarded->Show(RewardedPlacement, [self = engine::Ref<WinMenu>(this)](RewardedVideoResult result) {
    if (WinMenu* menu = self.get()) menu->MultiplyMoney(result);
  });
  if (AdsSettings* ads = _adsSettings.get()) ads->StartShowRewarded(MultiplyPlacement);
}

void WinMenu::MultiplyMoney(RewardedVideoResult result) {
  if (result != RewardedVideoResult::Completed) {
    RewardedCancelled.Raise();
    return;
  }
  _isMultiplied = true;
  if (ICoinFlight* flight = _addMoneyAnimation.get())
    flight->Play([self = engine::Ref<WinMenu>(this)] {
      if (WinMenu* menu = self.get()) menu->LoadNextLevel();
    });
  else
    LoadNextLevel();
  RewardedEnded.Raise();
  MoneyOnLevel* levelMoney = _moneyOnLevel.get();
  MoneyInitializer* wallet = _moneyInitializer.get();
  if (!levelMoney || !wallet) return;
  std::shared_ptr<Money> money = wallet->Initialize();
  money->Add(2 * (_bonusMoney + levelMoney->Value()));
  JsonSaveLoad store;
  money->Save(store);
  levelMoney->Add(_bonusMoney);
  levelMoney->Multiply(2);
  ShowAddedMoney(levelMoney->Value());
}

void WinMenu::OnNextLevel() {
  if (_animationStarted) return;
  _animationStarted = true;
  LoadNextLevel();
  // No video is involved on this path; raising the event makes WinMenuView disable both buttons.
  RewardedEnded.Raise();
}

void WinMenu::LoadNextLevel() {
  if (SceneLoader* loader = _sceneLoader.get())
    loader->LoadNextLevel();
  else
    engine::Log::Warning("WinMenu: no scene loader is set; cannot go to the next level");
}

void WinMenu::ShowAddedMoney(int amount) {
  if (engine::Text* text = _addedMoney.get()) text->SetText("+" + std::to_string(amount));
}

}  // namespace game

using game::WinMenu;
ENGINE_REGISTER_COMPONENT(WinMenu)
ENGINE_REGISTER_METHOD(WinMenu, OnNextLevel)
ENGINE_REGISTER_METHOD(WinMenu, ShowRewardForMultiply)
