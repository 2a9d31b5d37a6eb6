#include <NerrinPlugin/Analytics/GameAnalyticsCleanup.h>

#include <NerrinPlugin/Analytics/TelemetrySdkObject.h>

#include "Removal.h"

#include <engine/core/Fields.h>
#include <engine/core/World.h>

namespace NerrinPlugin::Analytics {

void GameAnalyticsCleanup::Fields(engine::FieldVisitor& f) { f("_correctGameAnalytics", _correctGameAnalytics); }

void GameAnalyticsCleanup::OnCreated() {
  if (!_correctGameAnalytics) _correctGameAnalytics = GetComponentInChildren<TelemetrySdkObject>();
  TelemetrySdkObject* keep = _correctGameAnalytics.get();
  for (TelemetrySdkObject* sdkObject : engine::World::Current()->FindObjectsOfType<TelemetrySdkObject>())
    if (sdkObject != keep) detail::RemoveComponentNow(sdkObject);
  engine::Destroy(this);
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::GameAnalyticsCleanup;
ENGINE_REGISTER_COMPONENT(GameAnalyticsCleanup)
