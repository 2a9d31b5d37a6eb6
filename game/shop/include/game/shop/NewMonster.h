#pragma once
// The monster earned by wins, at the end of a won level: the progress panel fills to the
// new count and, once it is full, the unlock menu gives the monster for a rewarded video
// (or for free, or with the skip button that appears after a delay). A video that fails
// or is cancelled leaves the monster locked and the count starts again from 0.
//
// Two unlockers: once the first monster is owned, wins count towards the second.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/EconomyContracts.h>
#include <game/levels/FlowContracts.h>

#include <functional>

namespace NerrinPlugin::Ads {
enum class RewardedVideoResult;
}

namespace game {

class AdsSettings;
class EmergenceAnimation;
class GlormUnlocker;
class IButtonWithAd;
class NewGlormMenu;
class NewGlormProgress;

class NewMonster final : public engine::Component, public INewMonsterProgress, public IUnlockProgress {
  ENGINE_TYPE(NewMonster)
 public:
  /// The offer's name for the ad policy and analytics.
  static constexpr const char* Offer = "Get new monster";
  static constexpr const char* Placement = "rewarded";

  engine::Event<NewMonster> UnlockMenuShowing;
  engine::Event<NewMonster> UnlockMenuHided;

  void Init(AdsSettings* adsSettings) override;

  /// True when there is nothing left to earn (the win menu then opens directly).
  bool IsUnlocked();
  bool IsUnlocked() const override { return const_cast<NewMonster*>(this)->IsUnlocked(); }
  float UnlockProgress();
  /// The progress is exactly full.
  bool CanShowUnlockMenu();
  bool CanShowUnlockMenu() const override { return const_cast<NewMonster*>(this)->CanShowUnlockMenu(); }
  void AddProgress() override;
  void SaveProgress() override;

  void HideProgressPanel();
  void ShowProgressPanel() override;
  void DisableProgressPanel() override;
  /// Shows the earned monster's icon on the panel and fills it to the current progress.
  void FillProgress(std::function<void()> onComplete) override;

  void ShowUnlockMenu() override;
  engine::EventSink<>& unlockMenuHided() override { return UnlockMenuHided; }
  void OnGotten();
  void OnAnywayGotten();
  void ShowRewarded();
  void UnlockNewMoster(NerrinPlugin::Ads::RewardedVideoResult result);
  void OnSkipped();
  void CloseNewMonster();

  GlormUnlocker* currentUnlocker();

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  EmergenceAnimation* emergenceAnimation();
  engine::GameObject* progressPanel() const;
  void ListenToMenu(bool on);

  engine::Ref<GlormUnlocker> _monsterUnlocker;
  engine::Ref<GlormUnlocker> _secondMonsterUnlocker;
  engine::Ref<NewGlormMenu> _newMonsterMenu;
  engine::Ref<NewGlormProgress> _newMonsterProgress;
  engine::Ref<IButtonWithAd> _getButtonAd;
  bool _unlockForAds = true;

  engine::Ref<AdsSettings> _adsSettings;
  engine::Ref<EmergenceAnimation> _emergenceAnimation;
  engine::Ref<GlormUnlocker> _currentUnlocker;
  bool _chosen = false;
  bool _listening = false;
};

}  // namespace game
