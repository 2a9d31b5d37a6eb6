/*
 * Moves the values of the attribution SDK's default components into the AppsFlyerSource on this
 * object, then removes those components. FindTarget has to run before Sweep when no source was
 * assigned, or the values are dropped with a warning.
 */
#include <NerrinPlugin/Analytics/AppsFlyerCleanup.h>

#include <NerrinPlugin/Analytics/AppsFlyerSource.h>

#include "AttributionDefaultsSweep.h"
#include "Removal.h"

#include <engine/core/Fields.h>

namespace NerrinPlugin::Analytics {

void AppsFlyerCleanup::Fields(engine::FieldVisitor& f) { f("_correctAppsFlyer", _correctAppsFlyer); }

void AppsFlyerCleanup::FindTarget() {
  if (!_correctAppsFlyer) _correctAppsFlyer = GetComponent<AppsFlyerSource>();
}

void AppsFlyerCleanup::Sweep() {
  // With several default components each overwrites the last one's values, so the final one found
  // wins.
  detail::SweepAttributionDefaults(
      _correctAppsFlyer.get(), _warned, "AppsFlyerCleanup", "AppsFlyerSource",
      [](AppsFlyerSource& source, const AttributionSdkDefaults& sdkDefaults) {
        source.setup().devKeyAndroid = sdkDefaults.devKey();
        source.setup().appID = sdkDefaults.appID();
      },
      [](AttributionSdkDefaults* sdkDefaults) { detail::RemoveComponentNow(sdkDefaults); });
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::AppsFlyerCleanup;
ENGINE_REGISTER_COMPONENT(AppsFlyerCleanup)
