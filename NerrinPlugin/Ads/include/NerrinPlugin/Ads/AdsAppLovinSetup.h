#pragma once
// The ad-network module's set-up for the authoring tools: correct once the Android
// settings hold the SDK key, the AdMob app id and all three ad unit ids.
#include <NerrinPlugin/Ads/AppLovinMaxSettings.h>
#include <NerrinPlugin/Launcher/ModuleSetup.h>
#include <engine/core/Object.h>

namespace NerrinPlugin::Ads {

class AdsAppLovinSetup final : public Launcher::ModuleSetup {
 public:
  AdsAppLovinSetup();

  bool TextOnly() const override { return false; }
  bool IsCorrectSetup() const override;
  std::string ProducerText() const override;

  engine::Ref<AppLovinMaxSettings> settingsAndroid;
  /// Kept for another platform; not read on this one.
  engine::Ref<AppLovinMaxSettings> settingsIOS;
};

}  // namespace NerrinPlugin::Ads
