#pragma once
// The plugin's ads entry point. Picks one banner, one interstitial and one rewarded source
// from the components under it (preferring the configured SDK), initialises them, and
// hands them to the game through three static entry points.
//
//   if (auto* rewarded = AdsManager::Rewarded(); rewarded && rewarded->IsLoaded())
//     rewarded->Show("rewarded", [](RewardedVideoResult r) { ... });
#include <NerrinPlugin/Ads/AdsSetup.h>
#include <NerrinPlugin/Ads/IBannerSource.h>
#include <NerrinPlugin/Ads/IInterstitialSource.h>
#include <NerrinPlugin/Ads/IRewardedSource.h>
#include <NerrinPlugin/Launcher/IInitializable.h>
#include <NerrinPlugin/Launcher/SingletonBehaviour.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace NerrinPlugin::Ads {

class AdsManager final : public Launcher::SingletonBehaviour<AdsManager>, public Launcher::IInitializable {
  ENGINE_TYPE(AdsManager)

 public:
  static constexpr int PRIORITY = 30;

  /// The chosen sources of the live manager; null before Init or when none was found.
  static IBannerSource* Banner();
  static IInterstitialSource* Interstitial();
  static IRewardedSource* Rewarded();
  /// The live manager's setup; null when there is no manager (placement logic is then off).
  static const AdsSetup* Setup();

  void Fields(engine::FieldVisitor& f) override;
  int Priority() const override { return PRIORITY; }
  /// Chooses the sources; when all three kinds have one, initialises them (each loads its
  /// first ad once the network is ready). A missing kind is logged and nothing is initialised.
  void Init() override;
  void OnDestroyed() override;

  bool initialized() const { return _initialized; }
  const AdsSetup& setup() const { return _setup; }

  /// Whether the kind's placement list holds the name (exact); each call is logged.
  bool CheckBannerPlacement(const std::string& placement) const;
  bool CheckInterstitialPlacement(const std::string& placement) const;
  bool CheckRewardedPlacement(const std::string& placement) const;

 private:
  void Choose();
  bool ReportMissing() const;
  void SetupBanner();
  void LoadInterstitial();
  void LoadRewarded();
  PlacementCheck MakeCheck(bool (AdsManager::*check)(const std::string&) const);

  AdsSetup _setup;
  bool _initialized = false;
  engine::Ref<IBannerSource> _banner;
  engine::Ref<IInterstitialSource> _interstitial;
  engine::Ref<IRewardedSource> _rewarded;
};

}  // namespace NerrinPlugin::Ads
