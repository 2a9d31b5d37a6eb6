/*
 * Names the module and hands its seven settings to a field visitor, where the quoted key, not the
 * C++ member, is what identifies each value.
 */
#include <NerrinPlugin/Ads/AdsSetup.h>

#include <engine/core/Fields.h>

namespace NerrinPlugin::Ads {

AdsSetup::AdsSetup() : ModuleSetup("AdsSetup") {}

void AdsSetup::Fields(engine::FieldVisitor& f) {
  f("regularSdkName", regularSdkName)("chineseSdkName", chineseSdkName)("location", location)(
      "utilizePlacementLogic", utilizePlacementLogic)("bannerPlacements", bannerPlacements)(
      "interstitialPlacements", interstitialPlacements)("rewardedPlacements", rewardedPlacements);
}

}  // namespace NerrinPlugin::Ads
