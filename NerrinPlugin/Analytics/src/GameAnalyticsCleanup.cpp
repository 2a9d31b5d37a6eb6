#include <NerrinPlugin/Analytics/GameAnalyticsCleanup.h>

#include <NerrinPlugin/Analytics/TelemetrySdkObject.h>

#include "Removal.h"
#include "SceneSearch.h"

#include <engine/core/Fields.h>
#include <engine/core/World.h>

namespace NerrinPlugin::Analytics {

void GameAnalyticsCleanup::Fields(engine::FieldVisitor& f) { f("_correctGameAnalytics", _correctGameAnalytics); }

void GameAnalyticsCleanup::OnCreated() {
  if (!_correctGameAnalytics) _correctGameAnalytics = GetComponentInChildren<TelemetrySdkObject>();
  Sweep();
}

void GameAnalyticsCleanup::OnFirstFrame() {
  Sweep();
  engine::Destroy(this);
}

void GameAnalyticsCleanup::Sweep() {
  TelemetrySdkObject* keep = _correctGameAnalytics.get();
  for (TelemetrySdkObject* sdkObject : detail::FindInLoadedScenes<TelemetrySdkObject>())
    if (sdkObject != keep) detail::RemoveComponentNow(sdkObject);
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::GameAnalyticsCleanup;
ENGINE_REGISTER_COMPONENT(GameAnalyticsCleanup)
