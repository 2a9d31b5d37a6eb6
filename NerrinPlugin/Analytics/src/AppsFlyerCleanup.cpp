#include <NerrinPlugin/Analytics/AppsFlyerCleanup.h>

#include <NerrinPlugin/Analytics/AppsFlyerSource.h>
#include <NerrinPlugin/Analytics/AttributionSdkDefaults.h>

#include "Removal.h"
#include "SceneSearch.h"
#include "SourceText.h"

#include <engine/core/Fields.h>
#include <engine/core/World.h>

namespace NerrinPlugin::Analytics {

void AppsFlyerCleanup::Fields(engine::FieldVisitor& f) { f("_correctAppsFlyer", _correctAppsFlyer); }

void AppsFlyerCleanup::OnCreated() {
  if (!_correctAppsFlyer) _correctAppsFlyer = GetComponent<AppsFlyerSource>();
  Sweep();
}

void AppsFlyerCleanup::OnFirstFrame() {
  Sweep();
  engine::Destroy(this);
}

void AppsFlyerCleanup::Sweep() {
  AppsFlyerSource* target = _correctAppsFlyer.get();
  auto defaults = detail::FindInLoadedScenes<AttributionSdkDefaults>();
  if (!target && !defaults.empty() && !_warned) {
    _warned = true;
    detail::Report(Logging::LogSeverity::Warning,
                   "AppsFlyerCleanup: no AppsFlyerSource to take the attribution SDK's defaults; removing them");
  }
  for (AttributionSdkDefaults* sdkDefaults : defaults) {
    if (target) {
      target->setup().devKeyAndroid = sdkDefaults->devKey();
      target->setup().appID = sdkDefaults->appID();
      target->SetDebug(sdkDefaults->isDebug());
      target->SetGetConversionData(sdkDefaults->getConversionData());
    }
    detail::RemoveComponentNow(sdkDefaults);
  }
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::AppsFlyerCleanup;
ENGINE_REGISTER_COMPONENT(AppsFlyerCleanup)
