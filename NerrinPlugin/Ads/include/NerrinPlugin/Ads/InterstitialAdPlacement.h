#pragma once
// Shows an interstitial when its screen opens (or when a bound action calls Check).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace NerrinPlugin::Ads {

class InterstitialAdPlacement : public engine::Component {
  ENGINE_TYPE(InterstitialAdPlacement)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;

  /// Bindable: shows an interstitial at this placement (or asks for one to load).
  void Check();

 private:
  std::string _placement;
  bool _showOnEnable = true;
};

}  // namespace NerrinPlugin::Ads
