#pragma once
// Placeholder ad unit ids for the desktop's test ads, so that a fresh checkout shows a
// banner, interstitials and rewarded videos without anybody configuring an ad network.
// The ids only name test placements: they are no secrets and reach no network.
#include <string>
#include <vector>

namespace engine {

class Settings;

class TestAdSettings {
 public:
  /// The keys the ad source reads (mirrors the plugin's settings asset; the engine cannot see it).
  static constexpr const char* SdkKey = "ads.sdkKey";
  static constexpr const char* BannerId = "ads.bannerId";
  static constexpr const char* InterstitialId = "ads.interstitialId";
  static constexpr const char* RewardedId = "ads.rewardedId";
  static constexpr const char* AdMobAppId = "ads.adMobAppId";

  /// Gives every one of the keys above that `settings` has no value for (none in memory, the
  /// environment or the file) its placeholder, in memory only. A value that is configured,
  /// even an empty one (which switches that ad kind off), is kept. Returns the keys filled.
  static std::vector<std::string> ApplyDesktopDefaults(Settings& settings);

  /// Puts `keys` of `settings` into this process's environment as GLORM_<KEY>, leaving any
  /// variable that is already set alone. Code that re-reads the default settings (the ad
  /// source's settings asset does, when it loads) then sees the same placeholders. Call it
  /// at start-up, before other threads read the environment.
  static void ExportToEnvironment(const Settings& settings, const std::vector<std::string>& keys);

  /// The placeholder of `key`, or empty for a key that has none.
  static std::string PlaceholderFor(const std::string& key);
};

}  // namespace engine
