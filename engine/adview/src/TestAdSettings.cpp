#include <engine/adview/TestAdSettings.h>

#include <engine/platform/Log.h>
#include <engine/services/Settings.h>

#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

struct Placeholder {
  std::string_view key;
  std::string_view value;
};

// The test-ads backend fills any unit id; these only have to be non-empty and readable in logs.
constexpr Placeholder Placeholders[] = {
    {TestAdSettings::SdkKey, "test-sdk"},
    {TestAdSettings::BannerId, "test-banner"},
    {TestAdSettings::InterstitialId, "test-interstitial"},
    {TestAdSettings::RewardedId, "test-rewarded"},
    {TestAdSettings::AdMobAppId, "test-admob-app"},
};

}  // namespace

std::string TestAdSettings::PlaceholderFor(const std::string& key) {
  for (const Placeholder& p : Placeholders)
    if (p.key == key) return std::string(p.value);
  return {};
}

std::vector<std::string> TestAdSettings::ApplyDesktopDefaults(Settings& settings) {
  std::vector<std::string> filled;
  for (const Placeholder& p : Placeholders) {
    if (settings.Get(p.key)) continue;
    settings.Set(std::string(p.key), std::string(p.value));
    filled.emplace_back(p.key);
  }
  if (!filled.empty())
    Log::Message("Test ads: no ad ids configured for " + std::to_string(filled.size()) +
                 " setting(s); using the desktop placeholders");
  return filled;
}

void TestAdSettings::ExportToEnvironment(const Settings& settings, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    std::string value = settings.GetString(key);
    if (value.empty()) continue;
    // Never overwrite: a variable set since the settings were read is the newer word.
    setenv(Settings::EnvironmentName(key).c_str(), value.c_str(), 0);
  }
}

}  // namespace engine
