#pragma once
// One-shot: when created, moves the attribution SDK's default configuration objects' values
// into the AppsFlyer source, removes those objects and then itself.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace NerrinPlugin::Analytics {

class AppsFlyerSource;

class AppsFlyerCleanup final : public engine::Component {
  ENGINE_TYPE(AppsFlyerCleanup)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  /// Created callbacks run while the scene's later roots are still asleep, so what they
  /// hold is swept up again before the first frame, ahead of their own first frame.
  void OnFirstFrame() override;

 private:
  void Sweep();

  /// The source to configure; the one on this object when unset.
  engine::Ref<AppsFlyerSource> _correctAppsFlyer;
  bool _warned = false;
};

}  // namespace NerrinPlugin::Analytics
