#pragma once
// Keeps one interface panel out of the banner's way: the panel's anchors follow the screen
// area the banner leaves free (the safe area while no banner shows).
#include <NerrinPlugin/Ads/IBannerSource.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

namespace NerrinPlugin::Ads {

class AdsSizeAdapter final : public engine::Component {
  ENGINE_TYPE(AdsSizeAdapter)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// Sets the target's anchors to the rectangle's edges (normalised parent coordinates).
  void Apply(engine::Rect rect);

  engine::RectTransform* target() const { return _target.get(); }

 private:
  engine::Ref<engine::RectTransform> _target;
  // The banner subscribed to, so that the same one is left when disabled.
  engine::Ref<IBannerSource> _banner;
};

}  // namespace NerrinPlugin::Ads
