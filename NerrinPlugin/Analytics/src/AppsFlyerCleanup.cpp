#include <NerrinPlugin/Analytics/AppsFlyerCleanup.h>

#include <NerrinPlugin/Analytics/AppsFlyerSource.h>
#include <NerrinPlugin/Analytics/AttributionSdkDefaults.h>

#include "Removal.h"
#include "SourceText.h"

#include <engine/core/Fields.h>
#include <engine/core/World.h>

namespace NerrinPlugin::Analytics {

void AppsFlyerCleanup::Fields(engine::FieldVisitor& f) { f("_correctAppsFlyer", _correctAppsFlyer); }

void AppsFlyerCleanup::OnCreated() {
  if (!_correctAppsFlyer) _correctAppsFlyer = GetComponent<AppsFlyerSource>();
  AppsFlyerSource* target = _correctAppsFlyer.get();
  auto defaults = engine::World::Current()->FindObjectsOfType<AttributionSdkDefaults>();
  if (!target && !defaults.empty())
    detail::Report(Logging::LogSeverity::Warning,
                   "AppsFlyerCleanup: no AppsFlyerSource to take the attribution SDK's defaults; removing them");
  for (AttributionSdkDefaults* sdkDefaults : defaults) {
    if (target) {
      target->setup().devKeyAndroid = sdkDefaults->devKey();
      target->setup().appID = sdkDefaults->appID();
      target->SetDebug(sdkDefaults->isDebug());
      target->SetGetConversionData(sdkDefaults->getConversionData());
    }
    detail::RemoveComponentNow(sdkDefaults);
  }
  engine::Destroy(this);
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::AppsFlyerCleanup;
ENGINE_REGISTER_COMPONENT(AppsFlyerCleanup)
