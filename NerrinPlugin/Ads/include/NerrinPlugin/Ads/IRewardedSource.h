#pragma once
// A full-screen video the player chooses to watch for a reward. Public calls forward to
// kind-prefixed virtuals so that one component can implement every ad kind (see
// IBannerSource.h).
#include <NerrinPlugin/Ads/AdTypes.h>
#include <engine/core/Event.h>

#include <string>
#include <type_traits>

namespace NerrinPlugin::Ads {

class IRewardedSource {
 public:
  engine::Event<IRewardedSource> OnInitialized;
  engine::Event<IRewardedSource> OnLoaded;
  engine::Event<IRewardedSource> OnStart;
  engine::Event<IRewardedSource> OnComplete;
  /// Raised on every close of a video, rewarded or not.
  engine::Event<IRewardedSource> OnCancel;
  engine::Event<IRewardedSource> OnFailure;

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

  /// The events above are raised by the implementation, through this.
  template <class... A>
  static void Raise(engine::Event<IRewardedSource, A...>& event, std::type_identity_t<A>... args) {
    event.Raise(args...);
  }

  virtual bool RewardedIsInitialized() const = 0;
  virtual bool RewardedIsLoaded() const = 0;
  virtual std::string RewardedSdkName() const = 0;
  virtual void RewardedInit(PlacementCheck placementCheck) = 0;
  virtual void RewardedLoad() = 0;
  virtual void RewardedShow(const std::string& placement, RewardedCallback callback) = 0;
};

}  // namespace NerrinPlugin::Ads
