#pragma once
// The ad network's key and ad unit ids for one platform. The committed asset carries no
// values: they come from the settings (file or GLORM_ADS_* environment), which win over
// anything written in the asset. An empty ad unit id switches that ad kind off.
#include <engine/core/Assets.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace engine {
class Settings;
}

namespace NerrinPlugin::Ads {

class AppLovinMaxSettings final : public engine::DataAsset {
  ENGINE_TYPE(AppLovinMaxSettings)

 public:
  /// Settings keys of the values below.
  static constexpr const char* SdkKeySetting = "ads.sdkKey";
  static constexpr const char* BannerIdSetting = "ads.bannerId";
  static constexpr const char* InterstitialIdSetting = "ads.interstitialId";
  static constexpr const char* RewardedIdSetting = "ads.rewardedId";
  static constexpr const char* AdMobAppIdSetting = "ads.adMobAppId";

  void Fields(engine::FieldVisitor& f) override;
  /// Takes every value the default settings hold.
  void OnLoaded() override;
  /// Takes every value `settings` holds; values it lacks stay as they are.
  void ApplySettings(const engine::Settings& settings);

  /// All five values are set.
  bool IsComplete() const;

  std::string sdkKey;
  std::string bannerId;
  std::string interstitialId;
  std::string rewardedId;
  std::string adMobAppId;
};

}  // namespace NerrinPlugin::Ads
