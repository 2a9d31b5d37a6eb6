#include <NerrinPlugin/Analytics/AppsFlyerCleanupXPromo.h>

#include <NerrinPlugin/Analytics/AppsFlyerSourceXPromo.h>
#include <NerrinPlugin/Analytics/AttributionSdkDefaults.h>

#include "Removal.h"
#include "SceneSearch.h"
#include "SourceText.h"

#include <engine/core/Fields.h>
#include <engine/core/World.h>

namespace NerrinPlugin::Analytics {

void AppsFlyerCleanupXPromo::Fields(engine::FieldVisitor& f) { f("_correctAppsFlyer", _correctAppsFlyer); }

void AppsFlyerCleanupXPromo::OnCreated() {
  _inert = AppsFlyerSourceXPromo::FullModuleInstalled();
  if (_inert) return;
  if (!_correctAppsFlyer) _correctAppsFlyer = GetComponent<AppsFlyerSourceXPromo>();
  Sweep();
}

void AppsFlyerCleanupXPromo::OnFirstFrame() {
  if (_inert) return;
  Sweep();
  engine::Destroy(this);
}

void AppsFlyerCleanupXPromo::Sweep() {
  AppsFlyerSourceXPromo* target = _correctAppsFlyer.get();
  auto defaults = detail::FindInLoadedScenes<AttributionSdkDefaults>();
  if (!target && !defaults.empty() && !_warned) {
    _warned = true;
    detail::Report(Logging::LogSeverity::Warning,
                   "AppsFlyerCleanupXPromo: no AppsFlyerSourceXPromo to take the attribution SDK's defaults; "
                   "removing them");
  }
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
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::AppsFlyerCleanupXPromo;
ENGINE_REGISTER_COMPONENT(AppsFlyerCleanupXPromo)
