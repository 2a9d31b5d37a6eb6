/*
 * Leads the player through earning a monster: progress panel, unlock menu, optional rewarded
 * video, then the unlock itself. One of two unlockers is chosen and serves the whole flow, holding
 * the count that the panel shows and the menu depends on. ShowUnlockMenu listens to the menu,
 * whose answers arrive in OnGotten or OnAnywayGotten. Both routes end in OnSkipped, which resets
 * the count, closes everything and raises UnlockMenuHided, except when no video is loaded: then
 * the menu stays open.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/ui/RectTransform.h>
#include <game/menus/EmergenceAnimation.h>
#include <game/monetisation/AdsSettings.h>
#include <game/monetisation/IButtonWithAd.h>
#include <game/shop/GlormUnlocker.h>
#include <game/shop/IProduct.h>
#include <game/shop/NewGlormMenu.h>
#include <game/shop/NewGlormProgress.h>
#include <game/shop/NewMonster.h>

using NerrinPlugin::Ads::AdsManager;
using NerrinPlugin::Ads::RewardedVideoResult;

namespace game {

void NewMonster::Fields(engine::FieldVisitor& f) {
  f("_monsterUnlocker", _monsterUnlocker)("_secondMonsterUnlocker", _secondMonsterUnlocker)(
      "_newMonsterMenu", _newMonsterMenu)("_newMonsterProgress", _newMonsterProgress)("_getButtonAd", _getButtonAd)(
      "_unlockForAds", _unlockForAds)("_adsSettings", _adsSettings);
}

void NewMonster::Init(AdsSettings* adsSettings) { _adsSettings = adsSettings; }

void NewMonster::OnCreated() { _emergenceAnimation = GetComponent<EmergenceAnimation>(); }

// Makes the choice of unlocker now if no earlier call has done so.
void NewMonster::OnFirstFrame() { currentUnlocker(); }

EmergenceAnimation* NewMonster::emergenceAnimation() {
  // The panel may be asked for while its menu is still hidden (not yet created).
  if (!_emergenceAnimation) _emergenceAnimation = GetComponent<EmergenceAnimation>();
  return _emergenceAnimation.get();
}

GlormUnlocker* NewMonster::currentUnlocker() {
  if (!_chosen) {
    // Chosen once and then kept. Unlocking the first monster must not move the flow to the second
    // halfway, or closing would clear the wrong count.
    _chosen = true;
    GlormUnlocker* first = _monsterUnlocker.get();
    GlormUnlocker* second = _secondMonsterUnlocker.get();
    _currentUnlocker = first && second && first->GlormIsUnlocked() ? second : first;
  }
  return _currentUnlocker.get();
}

bool NewMonster::IsUnlocked() {
  GlormUnlocker* unlocker = currentUnlocker();
  // With no unlocker there is nothing to earn, which counts as unlocked here and as full progress
  // below.
  return !unlocker || unlocker->GlormIsUnlocked();
}

float NewMonster::UnlockProgress() {
  GlormUnlocker* unlocker = currentUnlocker();
  return unlocker ? unlocker->GetUnlockProgress() : 1.0f;
}

bool NewMonster::CanShowUnlockMenu() { return UnlockProgress() == 1.0f; }

void NewMonster::AddProgress() {
  if (GlormUnlocker* unlocker = currentUnlocker()) unlocker->AddProgress();
}

void NewMonster::SaveProgress() {
  if (GlormUnlocker* unlocker = currentUnlocker()) unlocker->SaveProgress();
}

engine::GameObject* NewMonster::progressPanel() const {
  NewGlormProgress* progress = _newMonsterProgress.get();
  return progress ? progress->gameObject() : nullptr;
}

void NewMonster::HideProgressPanel() {
  EmergenceAnimation* slide = emergenceAnimation();
  if (engine::RectTransform* panel = slide ? slide->panel() : nullptr) {
    // At once, below the screen: the next Show slides it up from there.
    engine::Vector3 out = panel->transform()->localPosition();
    // Just the height changes; the panel keeps its own x position.
    out.y = slide->EndPosition(EmergenceAnimation::Direction::Bottom).y;
    out.z = 0;
    slide->HidePanel(out, 0, {}, true);
  }
  if (engine::GameObject* panel = progressPanel()) panel->SetActive(false);
}

void NewMonster::ShowProgressPanel() {
  if (engine::GameObject* panel = progressPanel()) panel->SetActive(true);
  if (EmergenceAnimation* slide = emergenceAnimation()) slide->Show();
}

void NewMonster::DisableProgressPanel() {
  // Unlike HideProgressPanel, this leaves the panel's position alone.
  if (engine::GameObject* panel = progressPanel()) panel->SetActive(false);
}

void NewMonster::FillProgress(std::function<void()> onComplete) {
  NewGlormProgress* progress = _newMonsterProgress.get();
  GlormUnlocker* unlocker = currentUnlocker();
  if (!progress || !unlocker) {
    // The callback still runs without a panel, so a caller waiting for the fill is not stuck.
    if (onComplete) onComplete();
    return;
  }
  const IProduct* product = unlocker->Product();
  // Render must come first: it sets the fill to zero and would wipe out a fill that Fill shows at
  // once on a hidden panel.
  progress->Render(product ? product->icon() : std::string());
  progress->Fill(unlocker->GetUnlockProgress(), std::move(onComplete));
}

void NewMonster::ListenToMenu(bool on) {
  NewGlormMenu* menu = _newMonsterMenu.get();
  // The flag keeps the subscriptions single, so showing the menu twice does not make one click
  // answer twice.
  if (!menu || on == _listening) return;
  _listening = on;
  if (on) {
    menu->Gotten.Subscribe(this, &NewMonster::OnGotten);
    menu->AnywayGotten.Subscribe(this, &NewMonster::OnAnywayGotten);
  } else {
    menu->Gotten.Unsubscribe(this, &NewMonster::OnGotten);
    menu->AnywayGotten.Unsubscribe(this, &NewMonster::OnAnywayGotten);
  }
}

void NewMonster::ShowUnlockMenu() {
  // Full progress alone is not enough to go on: it is also reported without an unlocker, which the
  // check below turns away.
  if (!CanShowUnlockMenu()) return;
  NewGlormMenu* menu = _newMonsterMenu.get();
  GlormUnlocker* unlocker = currentUnlocker();
  if (!menu || !unlocker) return;
  const IProduct* product = unlocker->Product();
  menu->Render(product ? product->icon() : std::string());
  // Connected before the menu appears, so its first click already has a listener.
  ListenToMenu(true);
  if (AdsSettings* ads = _adsSettings.get()) ads->OpenMenuWithReward(Offer);
  UnlockMenuShowing.Raise();
  menu->Show();
  menu->EnableGetButton();
  // Has to follow Show, because the menu ignores the timer while it is inactive.
  if (_unlockForAds) menu->StartTimerForEnableSkipButton(menu->timeBeforeShowSkipButton());
}

void NewMonster::OnGotten() {
  if (_unlockForAds)
    ShowRewarded();
  else
    UnlockNewMoster(RewardedVideoResult::Completed);
}

void NewMonster::ShowRewarded() {
  auto* rewarded = AdsManager::Rewarded();
  IButtonWithAd* look = _getButtonAd.get();
  if (!rewarded || !rewarded->IsLoaded()) {
    if (look) {
      look->RenderNoSignal();
      look->PlayDefultAnimation();
    }
    // Nothing is unlocked or closed here, so the player can press the button again once a video
    // has loaded.
    return;
  }
  if (look) {
    look->RenderDefault();
    look->PlayClickAnimation();
  }
  // The video may outlive the menu (a scene change behind it): the answer then goes nowhere.
  rewarded->Show(Placement, [self = engine::Ref<NewMonster>(this)](RewardedVideoResult result) {
    if (NewMonster* newMonster = self.get()) newMonster->UnlockNewMoster(result);
  });
  if (AdsSettings* ads = _adsSettings.get()) ads->StartShowRewarded(Offer);
}

void NewMonster::UnlockNewMoster(RewardedVideoResult result) {
  GlormUnlocker* unlocker = currentUnlocker();
  // Any other result unlocks nothing, yet the menu still closes and the count starts over.
  // CanUnlock is asked first because Unlock throws when it is refused.
  if (result == RewardedVideoResult::Completed && unlocker && unlocker->CanUnlock()) unlocker->Unlock();
  OnSkipped();
}

// Unlocks without asking for a video, whatever _unlockForAds says.
void NewMonster::OnAnywayGotten() {
  GlormUnlocker* unlocker = currentUnlocker();
  if (unlocker && unlocker->CanUnlock()) unlocker->Unlock();
  // Must follow Unlock: this resets the count, and with levels still required CanUnlock would then
  // refuse.
  OnSkipped();
}

void NewMonster::OnSkipped() {
  CloseNewMonster();
  ListenToMenu(false);
  // Raised last, when the count is cleared and the menu disconnected, though its leaving animation
  // may still be playing.
  UnlockMenuHided.Raise();
}

void NewMonster::CloseNewMonster() {
  // Clears the stored count as well, so progress starts from zero even if the monster was not
  // taken.
  if (GlormUnlocker* unlocker = currentUnlocker()) unlocker->ClearLevelsCompleted();
  DisableProgressPanel();
  if (NewGlormMenu* menu = _newMonsterMenu.get()) menu->Hide();
}

}  // namespace game

using game::NewMonster;
ENGINE_REGISTER_COMPONENT(NewMonster)
ENGINE_REGISTER_METHOD(NewMonster, HideProgressPanel)
ENGINE_REGISTER_METHOD(NewMonster, ShowProgressPanel)
