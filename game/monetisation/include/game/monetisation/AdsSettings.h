#pragma once
// The game's ad policy for one playable scene: asks for the banner a few seconds after
// the scene starts, allows an interstitial only when enough time has passed since the
// saved reset time, and announces ad moments to the game's analytics.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/SerializableDateTime.h>

#include <optional>
#include <string>

namespace NerrinPlugin::Ads {
class IRewardedSource;
}

namespace game {

class LevelInitializer;

class AdsSettings final : public engine::Component {
  ENGINE_TYPE(AdsSettings)

 public:
  /// Seconds that must have passed since the saved time before an interstitial.
  static constexpr int InterstitialDelay = 25;
  /// Seconds after the scene starts before the banner is asked for.
  static constexpr float BannerDelay = 5.0f;
  static constexpr const char* BannerPlacementName = "banner";

  /// An interstitial was shown on a screen ("Win", "Lose").
  engine::Event<AdsSettings, const std::string&> InterstitialStarted;
  /// A rewarded video asked for through StartShowRewarded is on screen (payload: the offer).
  engine::Event<AdsSettings, const std::string&> RewardedShown;
  /// A rewarded video was asked for (payload: the offer).
  engine::Event<AdsSettings, const std::string&> RewardedStarted;

  /// More than InterstitialDelay seconds since the saved time (as saved now, by any scene)
  /// and the player past level 0.
  bool CanShowInterstitial();
  void StartShowInterstitial(const std::string& screen);
  void StartShowRewarded(const std::string& placement);
  /// Moves the saved time to now and saves it.
  void ResetTime();
  /// Called by menus that open with a rewarded offer ("Revive monster", "MultiplyX2"...).
  void OpenMenuWithReward(const std::string& placement) { (void)placement; }
  /// Waits `timeBeforeShow` seconds of game time, then shows the banner at "banner".
  engine::Routine ShowBanner(float timeBeforeShow);

  /// Seconds from the saved time to now (negative when the clock was set back).
  double SecondsSinceLastReset();
  const SerializableDateTime& lastInterstitialShow() const { return _lastInterstitialShow; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnRewardedStart();
  void OnRewardedOver();

  engine::Ref<LevelInitializer> _levelInitializer;
  SerializableDateTime _lastInterstitialShow;
  engine::Ref<NerrinPlugin::Ads::IRewardedSource> _rewarded;
  std::optional<std::string> _pendingOffer;
};

}  // namespace game
