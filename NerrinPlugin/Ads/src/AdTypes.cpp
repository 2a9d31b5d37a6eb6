/*
 * Turns a rewarded outcome into fixed text; a value outside the enum reads as "Failed", never as a
 * reward.
 */
#include <NerrinPlugin/Ads/AdTypes.h>

namespace NerrinPlugin::Ads {

const char* RewardedVideoResultName(RewardedVideoResult result) {
  switch (result) {
    case RewardedVideoResult::Failed: return "Failed";
    case RewardedVideoResult::Cancelled: return "Cancelled";
    case RewardedVideoResult::Completed: return "Completed";
  }
  return "Failed";
}

}  // namespace NerrinPlugin::Ads
