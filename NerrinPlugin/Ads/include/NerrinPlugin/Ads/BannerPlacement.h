#pragma once
// Shows the banner while its screen is open (or when a bound button calls Show).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace NerrinPlugin::Ads {

class BannerPlacement : public engine::Component {
  ENGINE_TYPE(BannerPlacement)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// Bindable: shows the banner at this placement.
  void Show();

  const std::string& placement() const { return _placement; }

 private:
  std::string _placement;
  bool _showOnEnable = true;
};

}  // namespace NerrinPlugin::Ads
