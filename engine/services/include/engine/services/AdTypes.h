#pragma once
// The records the ad mediation service hands to its notifications.
#include <string>

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };
enum class BannerPosition { TopCenter, BottomCenter, Centered };
enum class AdErrorCode {
  Unspecified,
  NoFill,
  AdLoadFailed,
  NetworkError,
  NetworkTimeout,
  NoNetwork,
  FullscreenAdAlreadyShowing,
  FullscreenAdNotReady,
  NoActivity,
  DontKeepActivitiesEnabled,
};

/// "NoFill" for AdErrorCode::NoFill, and so on.
const char* AdErrorCodeName(AdErrorCode code);
bool ParseAdErrorCode(const std::string& name, AdErrorCode& code);
const char* AdFormatName(AdFormat format);

struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Banner;
  std::string networkName;
  std::string placement;
  std::string creativeId;
  /// Revenue of this impression in US dollars; 0 until it is paid.
  double revenue = 0;
};

struct AdError {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

}  // namespace engine
