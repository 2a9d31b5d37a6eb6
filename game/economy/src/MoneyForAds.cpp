/*
 * Pays money for a rewarded video. A press shows the video if one is loaded, its result comes back
 * through a callback, and a completed one adds to the balance and saves it at once. Presses are
 * heard only while the component is enabled.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <engine/core/Fields.h>
#include <engine/platform/Log.h>
#include <engine/ui/Button.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyForAds.h>
#include <game/economy/MoneyInitializer.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/monetisation/AdsSettings.h>

using game::MoneyForAds;
using NerrinPlugin::Ads::AdsManager;
using NerrinPlugin::Ads::RewardedVideoResult;

namespace game {

void MoneyForAds::Fields(engine::FieldVisitor& f) {
  f("_moneyInitializer", _moneyInitializer)("_adsSettings", _adsSettings);
}

void MoneyForAds::OnEnabled() {
  _button = GetComponent<engine::Button>();
  if (engine::Button* button = _button.get())
    button->clicked().Subscribe(this, &MoneyForAds::OnButtonClick);
  else
    engine::Log::Warning("MoneyForAds: no button on its object; it cannot be pressed");
  // Called at each enabling, whether or not a video is loaded.
  if (AdsSettings* ads = _adsSettings.get()) ads->OpenMenuWithReward(Offer);
}

void MoneyForAds::OnDisabled() {
  if (engine::Button* button = _button.get()) button->clicked().Unsubscribe(this, &MoneyForAds::OnButtonClick);
}

void MoneyForAds::OnButtonClick() {
  auto* rewarded = AdsManager::Rewarded();
  // With no video ready the press does nothing, and StartShowRewarded below is not called either.
  if (!rewarded || !rewarded->IsLoaded()) return;
  // The video may outlive the button (a scene change behind it): the answer then goes nowhere.
  rewarded->Show(Placement, [self = engine::Ref<MoneyForAds>(this)](RewardedVideoResult result) {
    if (MoneyForAds* button = self.get()) button->AddMoney(result);
  });
  if (AdsSettings* ads = _adsSettings.get()) ads->StartShowRewarded(Offer);
}

void MoneyForAds::AddMoney(RewardedVideoResult result) {
  // Any other result pays nothing.
  if (result != RewardedVideoResult::Completed) return;
  MoneyInitializer* initializer = _moneyInitializer.get();
  if (!initializer) {
    engine::Log::Warning("MoneyForAds: no money initializer is set; the reward is not paid");
    return;
  }
  // Initialize returns the balance that the other users of this initializer hold, so the reward
  // reaches their views. A Money loaded separately here would leave them showing the old value.
  std::shared_ptr<Money> money = initializer->Initialize();
  money->Add(_moneyForAd);
  JsonSaveLoad store;
  money->Save(store);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(MoneyForAds)
