#pragma once
// A full-screen video the player chooses to watch for a reward. Public calls forward to
// kind-prefixed virtuals so that one component can implement every ad kind (see
// IBannerSource.h).
#include <NerrinPlugin/Ads/AdTypes.h>
#include <engine/core/Event.h>

#include <string>

namespace NerrinPlugin::Ads {

class IRewardedSource {
 public:
  engine::Event<> OnInitialized;
  engine::Event<> OnLoaded;
  engine::Event<> OnStart;
  engine::Event<> OnComplete;
  /// Raised on every close of a video, rewarded or not.
  engine::Event<> OnCancel;
  engine::Event<> OnFailure;

  bool IsInitialized() const { return RewardedIsInitialized(); }
  bool IsLoaded() const { return RewardedIsLoaded(); }
  std::string SdkName() const { return RewardedSdkName(); }

  void Init(PlacementCheck placementCheck) { RewardedInit(std::move(placementCheck)); }
  void Load() { RewardedLoad(); }
  /// `callback` (may be empty) is answered exactly once: at once with Failed when the
  /// video cannot be shown, else when the video ends.
  void Show(const std::string& placement, RewardedCallback callback) { RewardedShow(placement, std::move(callback)); }

 protected:
  IRewardedSource() = default;
  virtual ~IRewardedSource() = default;

  virtual bool RewardedIsInitialized() const = 0;
  virtual bool RewardedIsLoaded() const = 0;
  virtual std::string RewardedSdkName() const = 0;
  virtual void RewardedInit(PlacementCheck placementCheck) = 0;
  virtual void RewardedLoad() = 0;
  virtual void RewardedShow(const std::string& placement, RewardedCallback callback) = 0;
};

}  // namespace NerrinPlugin::Ads
