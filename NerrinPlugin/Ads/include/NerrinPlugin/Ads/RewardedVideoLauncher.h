#pragma once
// The same as RewardedVideoPlacement under the name older screens were built with.
#include <NerrinPlugin/Ads/RewardedVideoPlacement.h>

namespace NerrinPlugin::Ads {

class RewardedVideoLauncher final : public RewardedVideoPlacement {
  ENGINE_TYPE(RewardedVideoLauncher)
};

}  // namespace NerrinPlugin::Ads
