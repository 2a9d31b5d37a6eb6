/*
 * Offers a way on after a death: revive for a rewarded video, or try again, which restarts the
 * level, perhaps after an interstitial. While a revive is on offer the try-again button is held
 * back by a countdown. EndGameCanvas calls Init first and then opens the menu on each death. The
 * flag _isRevive carries over between openings and decides which of the two forms is shown.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <game/levels/FlowContracts.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/SceneLoader.h>
#include <game/menus/EndGameCanvas.h>
#include <game/menus/LoseMenu.h>
#include <game/monetisation/AdsSettings.h>

#include <string>

namespace game {

using NerrinPlugin::Ads::AdsManager;
using NerrinPlugin::Ads::IInterstitialSource;
using NerrinPlugin::Ads::RewardedVideoResult;

namespace {

// Names the placement to the video source; the ad settings are told RevivePlacement instead.
constexpr const char* RewardedPlacement = "rewarded";
constexpr const char* ShowTrigger = "Show";
constexpr const char* HideTrigger = "Hide";

// Takes the common base class so that buttons and texts go through one null check.
void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

void LoseMenu::Fields(engine::FieldVisitor& f) {
  f("_sceneLoader", _sceneLoader)("_glormReviver", _glormReviver)("_againButton", _againButton)(
      "_reviveButton", _reviveButton)("_reviveButtonAd", _reviveButtonAd)("_reviteText", _reviteText)(
      "_blackout", _blackout)("_timeBeforeShowAgainButton", _timeBeforeShowAgainButton);
}

// Either pointer may be null: every use checks it, and a missing settings object means no
// interstitial on the way to the restart.
void LoseMenu::Init(LevelEvents* levelEvents, AdsSettings* adsSettings) {
  _levelEvents = levelEvents;
  _adsSettings = adsSettings;
}

void LoseMenu::OnEnabled() {
  if (engine::Button* revive = _reviveButton.get()) revive->clicked().Subscribe(this, &LoseMenu::OnClickReviveButton);
  if (engine::Button* again = _againButton.get()) again->clicked().Subscribe(this, &LoseMenu::OnClickAgainButton);
}

void LoseMenu::OnDisabled() {
  if (engine::Button* revive = _reviveButton.get()) revive->clicked().Unsubscribe(this, &LoseMenu::OnClickReviveButton);
  if (engine::Button* again = _againButton.get()) again->clicked().Unsubscribe(this, &LoseMenu::OnClickAgainButton);
}

void LoseMenu::Open(bool canRevive) {
  // The flag has the opposite sense to the parameter: true means the revive is no longer on offer.
  // It stays set, so a later Open without an argument follows it.
  _isRevive = !canRevive;
  Open();
}

void LoseMenu::Open() {
  BaseMenu::Open();
  // A countdown left from an earlier opening would otherwise show the try-again button in the
  // middle of the new offer.
  StopRoutine(_countdown);
  if (_isRevive) {
    SetShown(_reviveButton.get(), false);
    SetShown(_reviteText.get(), false);
    // A countdown cut short by the revive never showed it: without a revive offer the
    // try-again button is the only way on.
    SetShown(_againButton.get(), true);
  } else {
    SetShown(_againButton.get(), false);
    SetShown(_reviveButton.get(), true);
    if (engine::Button* revive = _reviveButton.get()) revive->SetInteractable(true);
    _countdown = StartRoutine(ReviveCountdown(_timeBeforeShowAgainButton));
    if (AdsSettings* ads = _adsSettings.get()) ads->OpenMenuWithReward(RevivePlacement);
  }
  SetBlackout(ShowTrigger);
}

// Counts whole seconds down in the text, then swaps it for the try-again button. With 3 it shows
// 3, 2 and 1, a second each, and the button comes when k reaches 3. With 0 or less the button
// comes without a wait.
engine::Routine LoseMenu::ReviveCountdown(int seconds) {
  SetShown(_reviteText.get(), true);
  for (int k = 0;; ++k) {
    if (seconds - k <= 0) {
      SetShown(_reviteText.get(), false);
      SetShown(_againButton.get(), true);
      co_return;
    }
    if (engine::Text* text = _reviteText.get()) text->SetText("skip in (" + std::to_string(seconds - k) + ")");
    co_await engine::Seconds(1.0f);
  }
}

// Without a loaded video the button shows its no-signal look and the menu stays as it is, so the
// countdown still leads to the try-again button.
void LoseMenu::ShowRewarded() {
  NerrinPlugin::Ads::IRewardedSource* rewarded = AdsManager::Rewarded();
  if (!rewarded || !rewarded->IsLoaded()) {
    if (IAdButtonLook* look = _reviveButtonAd.get()) look->RenderNoSignal();
    SetReviveTrigger(Defult);
    return;
  }
  if (IAdButtonLook* look = _reviveButtonAd.get()) look->RenderDefault();
  SetReviveTrigger(Click);
  // The result may arrive after the menu is gone, so the callback holds a Ref and checks it.
  rewarded->Show(RewardedPlacement, [self = engine::Ref<LoseMenu>(this)](RewardedVideoResult result) {
    if (LoseMenu* menu = self.get()) menu->ReviveGlorm(result);
  });
  if (AdsSettings* ads = _adsSettings.get()) ads->StartShowRewarded(RevivePlacement);
}

// Any result but Completed leaves the menu open. The countdown is not paused for the video, so the
// try-again button may be there by the time it ends.
void LoseMenu::ReviveGlorm(RewardedVideoResult result) {
  if (result != RewardedVideoResult::Completed) return;
  if (AdsSettings* ads = _adsSettings.get()) ads->ResetTime();
  // Stopped before the menu closes, so that it does not go on changing the texts and buttons of a
  // closed menu.
  StopRoutine(_countdown);
  if (IGlormReviver* reviver = _glormReviver.get())
    reviver->Revive();
  else
    engine::Log::Warning("LoseMenu: no monster reviver is set; the revive does nothing");
  // One revive per offer: when the monster dies again, EndGameCanvas calls Open without an
  // argument and the menu comes up with try again alone. Calling Open(true) would renew the offer.
  _isRevive = true;
  Close({}, true);
  SetBlackout(HideTrigger);
}

// The loss is reported here and not when the menu opens, since until this click the player could
// still revive.
void LoseMenu::OnClickAgainButton() {
  if (LevelEvents* level = _levelEvents.get()) level->FireLevelLost();
  ShowInterstitial();
}

void LoseMenu::ShowInterstitial() {
  AdsSettings* ads = _adsSettings.get();
  IInterstitialSource* interstitial = AdsManager::Interstitial();
  if (ads && interstitial && ads->CanShowInterstitial() && interstitial->IsLoaded()) {
    // The same rule as the win flow: a failed display restarts as a close does.
    if (!_waitingForInterstitial) {
      // A second click while the ad is pending must not add the handlers again, or one close would
      // restart the level twice.
      _waitingForInterstitial = true;
      interstitial->OnComplete.Subscribe(this, &LoseMenu::OnInterstitialHidden);
      interstitial->OnFailure.Subscribe(this, &LoseMenu::OnInterstitialHidden);
    }
    interstitial->Show(EndGameCanvas::InterstitialPlacement);
    ads->StartShowInterstitial(LoseScreen);
    return;
  }
  if (SceneLoader* loader = _sceneLoader.get()) loader->Restart();
}

// The handlers come off and the flag is cleared before the restart, so the other of the two events
// cannot cause a second one.
void LoseMenu::OnInterstitialHidden() {
  if (IInterstitialSource* interstitial = AdsManager::Interstitial()) {
    interstitial->OnComplete.Unsubscribe(this, &LoseMenu::OnInterstitialHidden);
    interstitial->OnFailure.Unsubscribe(this, &LoseMenu::OnInterstitialHidden);
  }
  _waitingForInterstitial = false;
  if (SceneLoader* loader = _sceneLoader.get()) loader->Restart();
}

// A trigger is sent only to an animator that is active and enabled; otherwise the blackout stays
// as it is.
void LoseMenu::SetBlackout(const char* trigger) {
  if (engine::Animator* blackout = _blackout.get(); blackout && blackout->isActiveAndEnabled())
    blackout->SetTrigger(trigger);
}

void LoseMenu::SetReviveTrigger(const char* trigger) {
  engine::Button* revive = _reviveButton.get();
  engine::Animator* animator = revive ? revive->GetComponent<engine::Animator>() : nullptr;
  if (animator && animator->isActiveAndEnabled()) animator->SetTrigger(trigger);
}

}  // namespace game

using game::LoseMenu;
ENGINE_REGISTER_COMPONENT(LoseMenu)
ENGINE_REGISTER_METHOD(LoseMenu, OnClickReviveButton)
ENGINE_REGISTER_METHOD(LoseMenu, OnClickAgainButton)
