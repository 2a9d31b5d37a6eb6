/*
 * Runs the end of a level. A won fight leads through a pause and perhaps an interstitial to the
 * win flow, which opens the win menu directly or first fills the progress towards an unlock, whose
 * own menu then leads on to the win menu. Death and revival open and close the lose menu. The
 * menus get their ad settings in OnCreated, before any of this can reach them.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <engine/core/Fields.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>
#include <game/levels/FlowContracts.h>
#include <game/levels/LevelEvents.h>
#include <game/menus/EndGameCanvas.h>
#include <game/menus/LoseMenu.h>
#include <game/menus/WinMenu.h>
#include <game/monetisation/AdsSettings.h>

namespace game {

using NerrinPlugin::Ads::AdsManager;
using NerrinPlugin::Ads::IInterstitialSource;

void EndGameCanvas::Fields(engine::FieldVisitor& f) {
  f("_adsSettings", _adsSettings)("_newMonster", _newMonster)("_winMenu", _winMenu)("_loseMenu", _loseMenu)(
      "_background", _background)("_timeBeforeAdLaunch", _timeBeforeAdLaunch);
}

void EndGameCanvas::OnCreated() {
  _levelEvents = engine::FindObjectOfType<LevelEvents>();
  if (!_levelEvents) engine::Log::Warning("EndGameCanvas: no LevelEvents in the scene; the level's end is not shown");
  AdsSettings* ads = _adsSettings.get();
  if (WinMenu* win = _winMenu.get()) win->Init(ads);
  if (LoseMenu* lose = _loseMenu.get()) lose->Init(_levelEvents.get(), ads);
  if (IUnlockProgress* unlock = _newMonster.get()) unlock->Init(ads);
}

void EndGameCanvas::OnEnabled() {
  if (LevelEvents* level = _levelEvents.get()) {
    level->FightWon.Subscribe(this, &EndGameCanvas::OnFightWon);
    level->GlormDied.Subscribe(this, &EndGameCanvas::OnGlormDied);
    level->GlormRevived.Subscribe(this, &EndGameCanvas::OnGlormRevived);
  }
  if (IUnlockProgress* unlock = _newMonster.get())
    unlock->unlockMenuHided().Subscribe(this, &EndGameCanvas::OnUnlockMenuHided);
}

void EndGameCanvas::OnDisabled() {
  if (LevelEvents* level = _levelEvents.get()) {
    level->FightWon.Unsubscribe(this, &EndGameCanvas::OnFightWon);
    level->GlormDied.Unsubscribe(this, &EndGameCanvas::OnGlormDied);
    level->GlormRevived.Unsubscribe(this, &EndGameCanvas::OnGlormRevived);
  }
  if (IUnlockProgress* unlock = _newMonster.get())
    unlock->unlockMenuHided().Unsubscribe(this, &EndGameCanvas::OnUnlockMenuHided);
  OnInterstitialClosedUnsubscribe();
}

// The multiplier is prepared and the level reported as won right away; the ad and the menu follow
// after the pause in WaitBeforeAd.
void EndGameCanvas::OnFightWon() {
  StartRoutine(WaitBeforeAd());
  if (WinMenu* win = _winMenu.get()) win->SetupMultiplier();
  if (LevelEvents* level = _levelEvents.get()) level->FireLevelWon();
}

engine::Routine EndGameCanvas::WaitBeforeAd() {
  co_await engine::Seconds(_timeBeforeAdLaunch);
  // Settings and source are asked after the pause, so an ad that finished loading meanwhile still
  // counts.
  AdsSettings* ads = _adsSettings.get();
  IInterstitialSource* interstitial = AdsManager::Interstitial();
  if (ads && interstitial && ads->CanShowInterstitial() && interstitial->IsLoaded()) {
    // Listening first: a source may close the ad inside Show. A failed display ends the
    // wait as a close does, or the win menu would never come.
    _waitingForInterstitial = true;
    // Kept so that the handlers are later removed from the very source they were added to.
    _interstitial = interstitial;
    interstitial->OnComplete.Subscribe(this, &EndGameCanvas::OnInterstitialHidden);
    interstitial->OnFailure.Subscribe(this, &EndGameCanvas::OnInterstitialHidden);
    interstitial->Show(InterstitialPlacement);
    ads->StartShowInterstitial(WinScreen);
  } else {
    ShowWinFlow();
  }
}

// Close and failure both end here. Unsubscribing comes first, so a second event from the same
// source cannot start the win flow again.
void EndGameCanvas::OnInterstitialHidden() {
  OnInterstitialClosedUnsubscribe();
  ShowWinFlow();
}

// Also called from OnDisabled, when there may be no ad to wait for; the reference is then empty
// and resetting it changes nothing.
void EndGameCanvas::OnInterstitialClosedUnsubscribe() {
  _waitingForInterstitial = false;
  if (IInterstitialSource* interstitial = _interstitial.get()) {
    interstitial->OnComplete.Unsubscribe(this, &EndGameCanvas::OnInterstitialHidden);
    interstitial->OnFailure.Unsubscribe(this, &EndGameCanvas::OnInterstitialHidden);
  }
  _interstitial.Reset();
}

void EndGameCanvas::ShowWinFlow() {
  if (IMenuBackground* background = _background.get()) background->Show();
  // Raised ahead of the unlock branch, so CameraRigAnimation begins its wait even when an unlock
  // panel comes before the win menu.
  WinMenuShowing.Raise();
  IUnlockProgress* unlock = _newMonster.get();
  if (!unlock || unlock->IsUnlocked()) {
    ShowWinMenu();
    return;
  }
  unlock->AddProgress();
  unlock->ShowProgressPanel();
  // The fill may finish after the canvas is gone, so the callback holds a Ref and checks it
  // instead of capturing this.
  unlock->FillProgress([self = engine::Ref<EndGameCanvas>(this)] {
    if (EndGameCanvas* canvas = self.get()) canvas->OnProgressFilled();
  });
}

void EndGameCanvas::OnProgressFilled() {
  IUnlockProgress* unlock = _newMonster.get();
  if (!unlock || !unlock->CanShowUnlockMenu()) return;
  // The win text and the progress panel are cleared away before the unlock menu takes their place.
  if (WinMenu* win = _winMenu.get()) win->DisableWinText();
  unlock->DisableProgressPanel();
  unlock->ShowUnlockMenu();
}

void EndGameCanvas::OnUnlockMenuHided() { ShowWinMenu(); }

// Reached from the win flow, from the unlock menu's closing and by its registered name; the flag
// lets the first call through and turns later ones into no-ops.
void EndGameCanvas::ShowWinMenu() {
  if (_winMenuShown) return;
  _winMenuShown = true;
  if (WinMenu* win = _winMenu.get()) win->Show();
}

void EndGameCanvas::OnGlormDied() {
  if (LoseMenu* lose = _loseMenu.get()) lose->Open();
}

void EndGameCanvas::OnGlormRevived() {
  if (LoseMenu* lose = _loseMenu.get()) lose->Close({}, true);
}

}  // namespace game

using game::EndGameCanvas;
ENGINE_REGISTER_COMPONENT(EndGameCanvas)
ENGINE_REGISTER_METHOD(EndGameCanvas, ShowWinMenu)
