#pragma once
// The SDK names that label ad reports. The ads module owns the ad sources but itself
// reports to analytics, so it hands its answers in here rather than analytics reaching
// up into it.
#include <functional>
#include <string>

namespace NerrinPlugin::Analytics {

enum class AdKind { Banner, Interstitial, Rewarded };

class AdSdkNames {
 public:
  using Provider = std::function<std::string(AdKind kind)>;

  /// The ads manager installs this once it has chosen its sources; null removes it.
  static void SetProvider(Provider provider);
  /// The SDK name of the chosen source of that kind; empty text when there is none.
  static std::string Get(AdKind kind);
};

}  // namespace NerrinPlugin::Analytics
