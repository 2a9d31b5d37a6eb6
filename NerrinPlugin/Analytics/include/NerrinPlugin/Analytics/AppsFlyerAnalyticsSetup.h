#pragma once
// The AppsFlyer module's set-up: dev keys and app ids. The dev keys are secrets, so they
// come from the settings file or the environment, never from content or code.
#include <NerrinPlugin/Launcher/ModuleSetup.h>

#include <string>

namespace engine {
class Settings;
}

namespace NerrinPlugin::Analytics {

class AppsFlyerAnalyticsSetup final : public Launcher::ModuleSetup {
 public:
  /// Settings keys of the values below.
  static constexpr const char* DevKeyAndroidSetting = "appsflyer.devKeyAndroid";
  static constexpr const char* DevKeyIOSSetting = "appsflyer.devKeyIOS";
  static constexpr const char* DevKeyIOSChinaSetting = "appsflyer.devKeyIOSChina";
  static constexpr const char* AppIDSetting = "appsflyer.appID";
  static constexpr const char* AppIDChinaSetting = "appsflyer.appIDChina";

  AppsFlyerAnalyticsSetup();
  static AppsFlyerAnalyticsSetup FromSettings(const engine::Settings& settings);

  bool TextOnly() const override { return false; }
  /// Configured once the Android dev key is there.
  bool IsCorrectSetup() const override { return !devKeyAndroid.empty(); }
  std::string ProducerText() const override;

  std::string devKeyAndroid;
  std::string devKeyIOS;
  std::string devKeyIOSChina;
  std::string appID;
  std::string appIDChina;
};

}  // namespace NerrinPlugin::Analytics
