#pragma once
// The end-of-level canvas: on a win it fixes the multiplier, reports the win, waits,
// shows an interstitial when the ad policy allows one, lets the monster-unlock progress
// take its turn and then opens the win menu; on a knock-out it opens the lose menu.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Routine.h>
#include <engine/core/TypeRegistry.h>

namespace NerrinPlugin::Ads {
class IInterstitialSource;
}

namespace game {

class AdsSettings;
class IMenuBackground;
class IUnlockProgress;
class LevelEvents;
class LoseMenu;
class WinMenu;

class EndGameCanvas final : public engine::Component {
  ENGINE_TYPE(EndGameCanvas)

 public:
  static constexpr const char* InterstitialPlacement = "interstitial";
  static constexpr const char* WinScreen = "Win";

  /// The win flow is about to show its menus (the camera turns to the city).
  engine::Event<EndGameCanvas> WinMenuShowing;

  /// Opens the win menu (and pays out) unless it is already open: the unlock progress
  /// panel's next button may be bound to it.
  void ShowWinMenu();
  /// Whether the win flow waits for an interstitial to close.
  bool waitingForInterstitial() const { return _waitingForInterstitial; }

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnFightWon();
  void OnGlormDied();
  void OnGlormRevived();
  void OnUnlockMenuHided();
  void OnInterstitialHidden();
  void OnInterstitialClosedUnsubscribe();
  engine::Routine WaitBeforeAd();
  void ShowWinFlow();
  void OnProgressFilled();

  engine::Ref<AdsSettings> _adsSettings;
  engine::Ref<IUnlockProgress> _newMonster;
  engine::Ref<WinMenu> _winMenu;
  engine::Ref<LoseMenu> _loseMenu;
  engine::Ref<IMenuBackground> _background;
  float _timeBeforeAdLaunch = 1.0f;

  engine::Ref<LevelEvents> _levelEvents;
  engine::Ref<NerrinPlugin::Ads::IInterstitialSource> _interstitial;
  bool _winMenuShown = false;
  bool _waitingForInterstitial = false;
};

}  // namespace game
