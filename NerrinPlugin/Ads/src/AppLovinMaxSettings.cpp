/*
 * Holds the SDK key and ad ids as an asset whose values the settings file can override, whether on
 * load or when AppLovinMaxBehaviour fills its own copy.
 */
#include <NerrinPlugin/Ads/AppLovinMaxSettings.h>

#include <engine/core/Fields.h>
#include <engine/services/Settings.h>

namespace NerrinPlugin::Ads {

void AppLovinMaxSettings::Fields(engine::FieldVisitor& f) {
  f("sdkKey", sdkKey)("bannerId", bannerId)("interstitialId", interstitialId)("rewardedId", rewardedId)(
      "adMobAppId", adMobAppId);
}

void AppLovinMaxSettings::OnLoaded() { ApplySettings(engine::Settings::LoadDefault()); }

void AppLovinMaxSettings::ApplySettings(const engine::Settings& settings) {
  // An empty result leaves the current value in place, so the settings file can replace an id but
  // cannot blank one.
  auto take = [&settings](const char* key, std::string& value) {
    std::string configured = settings.GetString(key);
    if (!configured.empty()) value = std::move(configured);
  };
  take(SdkKeySetting, sdkKey);
  take(BannerIdSetting, bannerId);
  take(InterstitialIdSetting, interstitialId);
  take(RewardedIdSetting, rewardedId);
  take(AdMobAppIdSetting, adMobAppId);
}

// Stricter than running needs: a single ad kind works with just its own id.
bool AppLovinMaxSettings::IsComplete() const {
  return !sdkKey.empty() && !adMobAppId.empty() && !bannerId.empty() && !interstitialId.empty() &&
         !rewardedId.empty();
}

}  // namespace NerrinPlugin::Ads

using NerrinPlugin::Ads::AppLovinMaxSettings;
ENGINE_REGISTER_ASSET(AppLovinMaxSettings)
