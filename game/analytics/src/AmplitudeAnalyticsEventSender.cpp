/*
 * Subscribes the analytics component to game events while a sender is enabled, so the code raising
 * those events needs no knowledge of analytics. One sender listens to the level hub, the other to
 * the shop's wallet, and both share ConnectAds for the ad events. Each keeps its connections in
 * _links: OnEnabled fills the list and OnDisabled empties it.
 */
#include <game/analytics/AmplitudeAnalyticsEventSender.h>

#include <engine/core/Fields.h>
#include <game/analytics/AmplitudeAnalytics.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyInitializer.h>
#include <game/levels/LevelEvents.h>
#include <game/monetisation/AdsSettings.h>

namespace game {
namespace {

// The connections go into the caller's list, so they last as long as that sender's other ones.
void ConnectAds(std::vector<engine::Connection>& links, AdsSettings& ads, AmplitudeAnalytics& amplitude) {
  links.push_back(ads.InterstitialStarted.Connect(&amplitude, &AmplitudeAnalytics::InterstitialStarted));
  links.push_back(ads.RewardedShown.Connect(&amplitude, &AmplitudeAnalytics::OnRewardedShown));
  links.push_back(ads.RewardedStarted.Connect(&amplitude, &AmplitudeAnalytics::OnRewardedStarted));
}

}  // namespace

void AmplitudeAnalyticsEventSender::Fields(engine::FieldVisitor& f) {
  f("_levelEvents", _levelEvents)("_adsSettings", _adsSettings)("_amplitudeAnalytics", _amplitudeAnalytics);
}

void AmplitudeAnalyticsEventSender::OnEnabled() {
  AmplitudeAnalytics* a = _amplitudeAnalytics.get();
  // Without the analytics component there is no receiver, so nothing is connected; a missing hub
  // or ads object only leaves out its own events.
  if (!a) return;
  if (LevelEvents* e = _levelEvents.get()) {
    _links.push_back(e->LevelStarted.Connect(a, &AmplitudeAnalytics::OnLevelStarted));
    _links.push_back(e->LevelLost.Connect(a, &AmplitudeAnalytics::OnLevelLost));
    _links.push_back(e->FightWon.Connect(a, &AmplitudeAnalytics::OnFightWon));
    _links.push_back(e->LevelWon.Connect(a, &AmplitudeAnalytics::OnLevelWon));
    _links.push_back(e->MenuShown.Connect(a, &AmplitudeAnalytics::OnMenuShown));
    _links.push_back(e->UpgradeTaped.Connect(a, &AmplitudeAnalytics::OnUpgradeTap));
    _links.push_back(e->ShowRateUs.Connect(a, &AmplitudeAnalytics::OnRateUsShow));
    _links.push_back(e->SoftSpent.Connect(a, &AmplitudeAnalytics::OnSpentCurrency));
    // The fight and the arena platform are two ways for the main road to end, so both lead to the
    // same handler. If both were raised in one level, the event would be sent twice.
    _links.push_back(e->FightStarted.Connect(a, &AmplitudeAnalytics::OnMainRoadComplete));
    _links.push_back(e->IOPlatformStarted.Connect(a, &AmplitudeAnalytics::OnMainRoadComplete));
  }
  if (AdsSettings* ads = _adsSettings.get()) ConnectAds(_links, *ads, *a);
}

// Emptying the list is all that ends the subscriptions. It also keeps a later OnEnabled from
// adding a second set beside the old one, which would report each moment twice.
void AmplitudeAnalyticsEventSender::OnDisabled() { _links.clear(); }

void AmplitudeAnalyticsShopEventSender::Fields(engine::FieldVisitor& f) {
  f("_moneyInitializer", _moneyInitializer)("_adsSettings", _adsSettings)("_amplitudeAnalytics", _amplitudeAnalytics);
}

void AmplitudeAnalyticsShopEventSender::OnCreated() {
  // Must come before OnEnabled, which connects to the wallet only if it is already held. With no
  // initializer the wallet stays null and spending goes unreported, while the ad events still
  // work.
  if (MoneyInitializer* m = _moneyInitializer.get()) _money = m->Initialize();
}

void AmplitudeAnalyticsShopEventSender::OnEnabled() {
  AmplitudeAnalytics* a = _amplitudeAnalytics.get();
  if (!a) return;
  if (_money) _links.push_back(_money->SoftSpent.Connect(a, &AmplitudeAnalytics::OnSpentCurrency));
  if (AdsSettings* ads = _adsSettings.get()) ConnectAds(_links, *ads, *a);
}

void AmplitudeAnalyticsShopEventSender::OnDisabled() { _links.clear(); }

}  // namespace game

using game::AmplitudeAnalyticsEventSender;
using game::AmplitudeAnalyticsShopEventSender;
ENGINE_REGISTER_COMPONENT(AmplitudeAnalyticsEventSender)
ENGINE_REGISTER_COMPONENT(AmplitudeAnalyticsShopEventSender)
