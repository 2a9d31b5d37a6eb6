#pragma once
// The ads module's editor settings: which SDK's sources to prefer, where the banner goes,
// and which placement names may show each kind of ad.
#include <NerrinPlugin/Ads/AdTypes.h>
#include <NerrinPlugin/Launcher/ModuleSetup.h>

#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace NerrinPlugin::Ads {

class AdsSetup final : public Launcher::ModuleSetup {
 public:
  AdsSetup();

  bool TextOnly() const override { return false; }
  bool IsCorrectSetup() const override { return true; }
  std::string ProducerText() const override { return {}; }

  void Fields(engine::FieldVisitor& f);

  /// The SdkName of the sources to prefer (exact, case-sensitive).
  std::string regularSdkName;
  /// Kept for the store build of another region; not read at run time.
  std::string chineseSdkName;
  BannerLocation location = BannerLocation::Bottom;
  /// When true, sources refuse placements that are not listed for their kind.
  bool utilizePlacementLogic = false;
  std::vector<std::string> bannerPlacements;
  std::vector<std::string> interstitialPlacements;
  std::vector<std::string> rewardedPlacements;
};

}  // namespace NerrinPlugin::Ads
