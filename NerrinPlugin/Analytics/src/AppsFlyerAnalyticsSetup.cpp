/*
 * Reads the AppsFlyer dev keys and app ids from the engine settings into one plain setup object,
 * with separate values for the China variants.
 */
#include <NerrinPlugin/Analytics/AppsFlyerAnalyticsSetup.h>

#include <engine/services/Settings.h>

namespace NerrinPlugin::Analytics {

AppsFlyerAnalyticsSetup::AppsFlyerAnalyticsSetup() : ModuleSetup("AppsFlyerAnalyticsSetup") {}

// Returns an independent copy: changing its fields later does not write back to settings, and
// later settings changes do not reach it.
AppsFlyerAnalyticsSetup AppsFlyerAnalyticsSetup::FromSettings(const engine::Settings& settings) {
  AppsFlyerAnalyticsSetup setup;
  setup.devKeyAndroid = settings.GetString(DevKeyAndroidSetting);
  setup.devKeyIOS = settings.GetString(DevKeyIOSSetting);
  setup.devKeyIOSChina = settings.GetString(DevKeyIOSChinaSetting);
  setup.appID = settings.GetString(AppIDSetting);
  setup.appIDChina = settings.GetString(AppIDChinaSetting);
  return setup;
}

std::string AppsFlyerAnalyticsSetup::ProducerText() const {
  return "Create AppsFlyer project, provide dev key and iOS app ID";
}

}  // namespace NerrinPlugin::Analytics
