#pragma once
// One-shot, for the cross-promotion-only AppsFlyer start: when created (and only when the
// full AppsFlyer module is absent) moves the attribution SDK's default configuration values
// into the cross-promotion source, removes the SDK's default objects and then itself.
// With the full module present it stays, inert: that module's own clean-up does the job.
#include <NerrinPlugin/Analytics/SdkCleanup.h>
#include <engine/core/TypeRegistry.h>

namespace NerrinPlugin::Analytics {

class AppsFlyerSourceXPromo;

class AppsFlyerCleanupXPromo final : public SdkCleanup {
  ENGINE_TYPE(AppsFlyerCleanupXPromo)

 public:
  void Fields(engine::FieldVisitor& f) override;

 private:
  bool IsNeeded() const override;
  void FindTarget() override;
  void Sweep() override;

  /// The source to configure; the one on this object when unset.
  engine::Ref<AppsFlyerSourceXPromo> _correctAppsFlyer;
  bool _warned = false;
};

}  // namespace NerrinPlugin::Analytics
