/*
 * Leaves a single telemetry SDK object in the loaded scenes: FindTarget settles which one to keep
 * and Sweep removes the others, so FindTarget has to run first.
 */
#include <NerrinPlugin/Analytics/GameAnalyticsCleanup.h>

#include <NerrinPlugin/Analytics/TelemetrySdkObject.h>

#include "Removal.h"
#include "SceneSearch.h"

#include <engine/core/Fields.h>

namespace NerrinPlugin::Analytics {

void GameAnalyticsCleanup::Fields(engine::FieldVisitor& f) { f("_correctGameAnalytics", _correctGameAnalytics); }

void GameAnalyticsCleanup::FindTarget() {
  // An object already assigned through the field wins over the search among children.
  if (!_correctGameAnalytics) _correctGameAnalytics = GetComponentInChildren<TelemetrySdkObject>();
}

void GameAnalyticsCleanup::Sweep() {
  TelemetrySdkObject* keep = _correctGameAnalytics.get();
  for (TelemetrySdkObject* sdkObject : detail::FindInLoadedScenes<TelemetrySdkObject>())
    if (sdkObject != keep) detail::RemoveComponentNow(sdkObject);
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::GameAnalyticsCleanup;
ENGINE_REGISTER_COMPONENT(GameAnalyticsCleanup)
