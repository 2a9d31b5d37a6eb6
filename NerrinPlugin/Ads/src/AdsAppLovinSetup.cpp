/*
 * Judges the ad network's set-up by the Android settings alone: an unset reference or a single
 * missing value makes it incorrect, and the iOS reference has no say.
 */
#include <NerrinPlugin/Ads/AdsAppLovinSetup.h>
#include <NerrinPlugin/Ads/AppLovinMaxSettings.h>

namespace NerrinPlugin::Ads {

AdsAppLovinSetup::AdsAppLovinSetup() : ModuleSetup("AdsAppLovinSetup") {}

bool AdsAppLovinSetup::IsCorrectSetup() const { return settingsAndroid && settingsAndroid->IsComplete(); }

std::string AdsAppLovinSetup::ProducerText() const {
  return "Create AppLovin project and provide following data: SDK key, banner ID, interstitial ad ID, rewarded "
         "video ID (for iOS and Android), AdMobs key";
}

}  // namespace NerrinPlugin::Ads
