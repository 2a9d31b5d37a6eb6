#pragma once
// The knock-out menu: a revive for a rewarded video while its countdown runs, then the
// try-again button, which restarts the level (after an interstitial when one may be shown).
// One revive per level; a second knock-out offers only the try-again button.
#include <NerrinPlugin/Ads/AdTypes.h>
#include <engine/core/Routine.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>
#include <game/menus/BaseMenu.h>

namespace engine {
class Animator;
}

namespace game {

class AdsSettings;
class IAdButtonLook;
class IGlormReviver;
class LevelEvents;
class SceneLoader;

class LoseMenu final : public BaseMenu {
  ENGINE_TYPE(LoseMenu)

 public:
  /// Animator triggers of the revive button.
  static constexpr const char* Click = "Click";
  static constexpr const char* Defult = "Defult";
  static constexpr const char* RevivePlacement = "Revive monster";
  static constexpr const char* LoseScreen = "Lose";

  void Init(LevelEvents* levelEvents, AdsSettings* adsSettings);
  void Open() override;
  /// Opens with (true) or without (false) the revive offer.
  void Open(bool canRevive);
  void OnClickReviveButton() { ShowRewarded(); }
  void ShowRewarded();
  void ReviveGlorm(NerrinPlugin::Ads::RewardedVideoResult result);
  void OnClickAgainButton();
  void ShowInterstitial();

  bool isRevive() const { return _isRevive; }

  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::Routine ReviveCountdown(int seconds);
  void OnInterstitialHidden();
  void SetBlackout(const char* trigger);
  void SetReviveTrigger(const char* trigger);

  engine::Ref<SceneLoader> _sceneLoader;
  engine::Ref<IGlormReviver> _glormReviver;
  engine::Ref<engine::Button> _againButton;
  engine::Ref<engine::Button> _reviveButton;
  engine::Ref<IAdButtonLook> _reviveButtonAd;
  engine::Ref<engine::Text> _reviteText;
  engine::Ref<engine::Animator> _blackout;
  int _timeBeforeShowAgainButton = 5;

  engine::Ref<LevelEvents> _levelEvents;
  engine::Ref<AdsSettings> _adsSettings;
  bool _isRevive = false;
  bool _waitingForInterstitial = false;
  engine::RoutineHandle _countdown;
};

}  // namespace game
