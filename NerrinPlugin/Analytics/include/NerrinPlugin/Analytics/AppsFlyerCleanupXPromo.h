#pragma once
// One-shot, for the cross-promotion-only AppsFlyer start: when created (and only when the
// full AppsFlyer module is absent) moves the attribution SDK's default configuration values
// into the cross-promotion source, removes the SDK's default objects and then itself.
// With the full module present it stays, inert: that module's own clean-up does the job.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace NerrinPlugin::Analytics {

class AppsFlyerSourceXPromo;

class AppsFlyerCleanupXPromo final : public engine::Component {
  ENGINE_TYPE(AppsFlyerCleanupXPromo)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  /// Created callbacks run while the scene's later roots are still asleep, so what they
  /// hold is swept up again before the first frame, ahead of their own first frame.
  void OnFirstFrame() override;

 private:
  void Sweep();

  /// The source to configure; the one on this object when unset.
  engine::Ref<AppsFlyerSourceXPromo> _correctAppsFlyer;
  bool _warned = false;
  bool _inert = false;
};

}  // namespace NerrinPlugin::Analytics
