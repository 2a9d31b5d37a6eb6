#pragma once
// Forward declarations of the ads module, for headers that only pass these around.

namespace NerrinPlugin::Ads {

enum class BannerLocation;
enum class RewardedVideoResult;
class AdsManager;
class AdsSetup;
class AdsAppLovinSetup;
class AdsSizeAdapter;
class AppLovinMaxBehaviour;
class AppLovinMaxSettings;
class BannerPlacement;
class InterstitialAdPlacement;
class RewardedVideoPlacement;
class RewardedVideoLauncher;
class IBannerSource;
class IInterstitialSource;
class IRewardedSource;

}  // namespace NerrinPlugin::Ads
