#include <NerrinPlugin/Analytics/AppsFlyerCleanupXPromo.h>

#include <NerrinPlugin/Analytics/AppsFlyerSourceXPromo.h>
#include <NerrinPlugin/Analytics/AttributionSdkDefaults.h>

#include "Removal.h"
#include "SourceText.h"

#include <engine/core/Fields.h>
#include <engine/core/World.h>

namespace NerrinPlugin::Analytics {

void AppsFlyerCleanupXPromo::Fields(engine::FieldVisitor& f) { f("_correctAppsFlyer", _correctAppsFlyer); }

void AppsFlyerCleanupXPromo::OnCreated() {
  if (AppsFlyerSourceXPromo::FullModuleInstalled()) return;
  if (!_correctAppsFlyer) _correctAppsFlyer = GetComponent<AppsFlyerSourceXPromo>();
  AppsFlyerSourceXPromo* target = _correctAppsFlyer.get();
  auto defaults = engine::World::Current()->FindObjectsOfType<AttributionSdkDefaults>();
  if (!target && !defaults.empty())
    detail::Report(Logging::LogSeverity::Warning,
                   "AppsFlyerCleanupXPromo: no AppsFlyerSourceXPromo to take the attribution SDK's defaults; "
                   "removing them");
  for (AttributionSdkDefaults* sdkDefaults : defaults) {
    if (target) {
      target->SetDevKey(sdkDefaults->devKey());
      target->SetAppID(sdkDefaults->appID());
      target->SetDebug(sdkDefaults->isDebug());
      target->SetGetConversionData(sdkDefaults->getConversionData());
    }
    // The SDK's object goes whole unless the source itself sits on it.
    if (target && sdkDefaults->gameObject() == target->gameObject())
      detail::RemoveComponentNow(sdkDefaults);
    else
      detail::RemoveObjectNow(sdkDefaults->gameObject());
  }
  engine::Destroy(this);
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::AppsFlyerCleanupXPromo;
ENGINE_REGISTER_COMPONENT(AppsFlyerCleanupXPromo)
