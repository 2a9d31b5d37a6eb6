#pragma once
// One-shot: when created, moves the attribution SDK's default configuration objects' values
// into the AppsFlyer source, removes those objects and then itself.
#include <NerrinPlugin/Analytics/SdkCleanup.h>
#include <engine/core/TypeRegistry.h>

namespace NerrinPlugin::Analytics {

class AppsFlyerSource;

class AppsFlyerCleanup final : public SdkCleanup {
  ENGINE_TYPE(AppsFlyerCleanup)

 public:
  void Fields(engine::FieldVisitor& f) override;

 private:
  void FindTarget() override;
  void Sweep() override;

  /// The source to configure; the one on this object when unset.
  engine::Ref<AppsFlyerSource> _correctAppsFlyer;
  bool _warned = false;
};

}  // namespace NerrinPlugin::Analytics
