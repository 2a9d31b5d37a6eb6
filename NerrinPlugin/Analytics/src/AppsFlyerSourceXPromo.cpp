/*
 * Runs the attribution service for games that have cross promotion without the full AppsFlyer
 * analytics module. On the first frame it either destroys its game object, because the full module
 * is there, or fills in blank keys from settings and starts the service.
 */
#include <NerrinPlugin/Analytics/AppsFlyerSourceXPromo.h>

#include <NerrinPlugin/Analytics/AppsFlyerAnalyticsSetup.h>
#include <NerrinPlugin/Launcher/ModuleVersions.h>
#include <NerrinPlugin/Launcher/NerrinID.h>
#include <NerrinPlugin/Launcher/VersionComparator.h>

#include "ConversionDataLog.h"

#include <engine/core/Fields.h>
#include <engine/core/World.h>
#include <engine/services/AttributionService.h>
#include <engine/services/Services.h>
#include <engine/services/Settings.h>

namespace NerrinPlugin::Analytics {

AppsFlyerSourceXPromo::AppsFlyerSourceXPromo() = default;
AppsFlyerSourceXPromo::~AppsFlyerSourceXPromo() = default;

void AppsFlyerSourceXPromo::Fields(engine::FieldVisitor& f) {
  f("_devKey", _devKey)("_appID", _appID)("_UWPAppID", _UWPAppID)("_isDebug", _isDebug)("_getConversionData",
                                                                                        _getConversionData);
}

// Counts the module as installed only when its version compares strictly above MissingVersion; an
// equal version means it is absent.
bool AppsFlyerSourceXPromo::FullModuleInstalled() {
  std::string version = Launcher::ModuleVersions::GetModuleVersion("analytics-appsflyer");
  return Launcher::VersionComparator().Compare(version, Launcher::ModuleVersions::MissingVersion) > 0;
}

void AppsFlyerSourceXPromo::OnFirstFrame() {
  if (FullModuleInstalled()) {
    // Takes the whole object, not just this component, and returns so that the service is not
    // started a second time beside the full source.
    engine::Destroy(gameObject());
    return;
  }
  StartSdk();
}

void AppsFlyerSourceXPromo::StartSdk() {
  // Settings fill only the blank fields: a dev key set on the component is kept even when the app
  // id has to be loaded.
  if (_devKey.empty() || _appID.empty()) {
    engine::Settings settings = engine::Settings::LoadDefault();
    if (_devKey.empty()) _devKey = settings.GetString(AppsFlyerAnalyticsSetup::DevKeyAndroidSetting);
    if (_appID.empty()) _appID = settings.GetString(AppsFlyerAnalyticsSetup::AppIDSetting);
  }
  engine::AttributionService& sdk = engine::Services::attribution();
  sdk.SetDebug(_isDebug);
  sdk.Init(_devKey, _appID, _getConversionData);
  if (_getConversionData) {
    if (!_conversionLog) _conversionLog = std::make_unique<detail::ConversionDataLog>();
    _conversionLog->Subscribe();
  }
  // The customer id and the listeners are set before Start, so they are in place when the service
  // begins work.
  sdk.SetCustomerUserId(Launcher::NerrinID::Value());
  sdk.Start();
}

void AppsFlyerSourceXPromo::OnDestroyed() {
  if (_conversionLog) _conversionLog->Unsubscribe();
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::AppsFlyerSourceXPromo;
ENGINE_REGISTER_COMPONENT(AppsFlyerSourceXPromo)
