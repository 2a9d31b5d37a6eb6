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
  /// Created callbacks run while the scene's later roots are still asleep, so what they
  /// hold is swept up again before the first frame, ahead of their own first frame.
  void OnFirstFrame() override;

 private:
  void Sweep();

  engine::Ref<TelemetrySdkObject> _correctGameAnalytics;
};

}  // namespace NerrinPlugin::Analytics
