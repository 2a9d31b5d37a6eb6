#pragma once
// One-shot: when created, keeps one GameAnalytics SDK object in the scene (the editor's
// choice, else the first among its own children), removes every other one, then itself.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace NerrinPlugin::Analytics {

class TelemetrySdkObject;

class GameAnalyticsCleanup final : public engine::Component {
  ENGINE_TYPE(GameAnalyticsCleanup)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

 private:
  engine::Ref<TelemetrySdkObject> _correctGameAnalytics;
};

}  // namespace NerrinPlugin::Analytics
