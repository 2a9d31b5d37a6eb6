/*
 * Does the default-object sweep for the cross-promo AppsFlyer source. The dev key and app id go
 * through that source's setters, and the SDK's whole game object is normally removed instead of
 * just its component.
 */
#include <NerrinPlugin/Analytics/AppsFlyerCleanupXPromo.h>

#include <NerrinPlugin/Analytics/AppsFlyerSourceXPromo.h>

#include "AttributionDefaultsSweep.h"
#include "Removal.h"

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>

namespace NerrinPlugin::Analytics {

void AppsFlyerCleanupXPromo::Fields(engine::FieldVisitor& f) { f("_correctAppsFlyer", _correctAppsFlyer); }

// With the full module installed, the cross-promo source destroys its own object on the first
// frame, so there is nothing to hand values to.
bool AppsFlyerCleanupXPromo::IsNeeded() const { return !AppsFlyerSourceXPromo::FullModuleInstalled(); }

void AppsFlyerCleanupXPromo::FindTarget() {
  if (!_correctAppsFlyer) _correctAppsFlyer = GetComponent<AppsFlyerSourceXPromo>();
}

void AppsFlyerCleanupXPromo::Sweep() {
  // Taken once so that the removal lambda can compare objects; it is null when there is no source,
  // and then each SDK object is removed whole.
  AppsFlyerSourceXPromo* target = _correctAppsFlyer.get();
  detail::SweepAttributionDefaults(
      target, _warned, "AppsFlyerCleanupXPromo", "AppsFlyerSourceXPromo",
      [](AppsFlyerSourceXPromo& source, const AttributionSdkDefaults& sdkDefaults) {
        source.SetDevKey(sdkDefaults.devKey());
        source.SetAppID(sdkDefaults.appID());
      },
      [target](AttributionSdkDefaults* sdkDefaults) {
        // The SDK's object goes whole unless the source itself sits on it.
        if (target && sdkDefaults->gameObject() == target->gameObject())
          detail::RemoveComponentNow(sdkDefaults);
        else
          detail::RemoveObjectNow(sdkDefaults->gameObject());
      });
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::AppsFlyerCleanupXPromo;
ENGINE_REGISTER_COMPONENT(AppsFlyerCleanupXPromo)
