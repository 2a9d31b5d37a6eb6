/*
 * Checks how placeholder ad ids get into settings and from there into the process environment. The
 * first test loads settings from a temporary file plus variables, fills the gaps and compares the
 * returned keys and the resulting values; the second exports the filled keys and loads settings
 * anew. Environment variables are shared by the whole process, so an AdEnvironment has to be
 * created before the settings are loaded.
 */
#include "testkit/WorldFixture.h"

#include <engine/adview/TestAdSettings.h>
#include <engine/services/Settings.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Keys = std::vector<std::string>;

// Doubles as the expected result when nothing is configured, so its order matters: filled keys are
// compared as a vector.
const Keys AllKeys = {TestAdSettings::SdkKey, TestAdSettings::BannerId, TestAdSettings::InterstitialId,
                      TestAdSettings::RewardedId, TestAdSettings::AdMobAppId};

/// Clears the ad variables around a test, so that neither the machine's nor another test's leak in.
class AdEnvironment {
 public:
  AdEnvironment() { Clear(); }
  ~AdEnvironment() { Clear(); }
  void Set(const std::string& key, const std::string& value) {
    // The final 1 makes setenv replace a value that is already there.
    setenv(Settings::EnvironmentName(key).c_str(), value.c_str(), 1);
  }

 private:
  static void Clear() {
    for (const std::string& key : AllKeys) unsetenv(Settings::EnvironmentName(key).c_str());
  }
};

}  // namespace

TEST(TestAdSettings, PlaceholdersFillOnlyWhatNobodyConfigured) {
  struct Case {
    const char* name;
    const char* file;  // settings.json
    std::vector<std::pair<std::string, std::string>> environment;
    Keys filled;
    std::vector<std::pair<std::string, std::string>> values;
  };
  const Case cases[] = {
      {"nothing configured", "{}", {}, AllKeys,
       {{"ads.bannerId", "test-banner"}, {"ads.interstitialId", "test-interstitial"},
        {"ads.rewardedId", "test-rewarded"}, {"ads.sdkKey", "test-sdk"}}},
      {"real ids in the file; an empty one switches its kind off",
       R"({"ads": {"bannerId": "real-banner", "rewardedId": ""}})", {},
       {"ads.sdkKey", "ads.interstitialId", "ads.adMobAppId"},
       {{"ads.bannerId", "real-banner"}, {"ads.rewardedId", ""}, {"ads.interstitialId", "test-interstitial"}}},
      {"an id in the environment", "{}", {{"ads.interstitialId", "env-interstitial"}},
       {"ads.sdkKey", "ads.bannerId", "ads.rewardedId", "ads.adMobAppId"},
       {{"ads.interstitialId", "env-interstitial"}, {"ads.bannerId", "test-banner"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew in each round, so the destructor removes one case's variables before the next
    // case loads its settings.
    AdEnvironment env;
    for (const auto& [key, value] : c.environment) env.Set(key, value);
    testkit::TempDir dir;
    dir.Write("settings.json", c.file);
    Settings settings = Settings::Load(dir.str() + "/settings.json", dir.str());

    EXPECT_EQ(TestAdSettings::ApplyDesktopDefaults(settings), c.filled);
    for (const auto& [key, value] : c.values) EXPECT_EQ(settings.Get(key).value_or("<none>"), value) << key;
    EXPECT_TRUE(TestAdSettings::ApplyDesktopDefaults(settings).empty()) << "a second call finds everything set";
  }
}

TEST(TestAdSettings, ExportedPlaceholdersReachSettingsReadLaterWithoutOverwritingVariables) {
  AdEnvironment env;
  Settings settings = Settings::Load("", ".");
  Keys filled = TestAdSettings::ApplyDesktopDefaults(settings);
  // Set between filling and exporting: the export must leave a variable that already has a value,
  // even if its key was filled earlier.
  env.Set(TestAdSettings::BannerId, "set-meanwhile");
  TestAdSettings::ExportToEnvironment(settings, filled);

  Settings later = Settings::Load("", ".");
  EXPECT_EQ(later.GetString(TestAdSettings::RewardedId), "test-rewarded");
  EXPECT_EQ(later.GetString(TestAdSettings::SdkKey), "test-sdk");
  EXPECT_EQ(later.GetString(TestAdSettings::BannerId), "set-meanwhile");
}
