#pragma once
// One-shot: when created, keeps one GameAnalytics SDK object in the scene (the editor's
// choice, else the first among its own children), removes every other one, then itself.
#include <NerrinPlugin/Analytics/SdkCleanup.h>
#include <engine/core/TypeRegistry.h>

namespace NerrinPlugin::Analytics {

class TelemetrySdkObject;

class GameAnalyticsCleanup final : public SdkCleanup {
  ENGINE_TYPE(GameAnalyticsCleanup)

 public:
  void Fields(engine::FieldVisitor& f) override;

 private:
  void FindTarget() override;
  void Sweep() override;

  engine::Ref<TelemetrySdkObject> _correctGameAnalytics;
};

}  // namespace NerrinPlugin::Analytics
