#pragma once
// The small types every ad source and caller shares.
#include <functional>
#include <string>

namespace NerrinPlugin::Ads {

/// Where the banner is created.
enum class BannerLocation { Top = 0, Bottom = 1 };

/// What a rewarded video request ends in; only Completed earns the reward.
enum class RewardedVideoResult { Failed = 0, Cancelled = 1, Completed = 2 };

/// "Failed", "Cancelled" or "Completed".
const char* RewardedVideoResultName(RewardedVideoResult result);

/// Whether a placement name may show an ad of one kind (consulted before every show).
using PlacementCheck = std::function<bool(const std::string& placement)>;
/// Answered exactly once per rewarded request.
using RewardedCallback = std::function<void(RewardedVideoResult result)>;

}  // namespace NerrinPlugin::Ads
