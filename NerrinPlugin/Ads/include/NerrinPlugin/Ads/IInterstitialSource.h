#pragma once
// A full-screen ad between screens. Public calls forward to kind-prefixed virtuals so that
// one component can implement every ad kind (see IBannerSource.h).
#include <NerrinPlugin/Ads/AdTypes.h>
#include <engine/core/Event.h>

#include <string>
#include <type_traits>

namespace NerrinPlugin::Ads {

class IInterstitialSource {
 public:
  engine::Event<IInterstitialSource> OnInitialized;
  engine::Event<IInterstitialSource> OnLoaded;
  engine::Event<IInterstitialSource> OnStart;
  engine::Event<IInterstitialSource> OnComplete;
  engine::Event<IInterstitialSource> OnFailure;

  bool IsInitialized() const { return InterstitialIsInitialized(); }
  bool IsLoaded() const { return InterstitialIsLoaded(); }
  std::string SdkName() const { return InterstitialSdkName(); }

  void Init(PlacementCheck placementCheck) { InterstitialInit(std::move(placementCheck)); }
  void Load() { InterstitialLoad(); }
  /// Shows the loaded ad, or asks for one when none is ready.
  void Show(const std::string& placement) { InterstitialShow(placement); }

 protected:
  IInterstitialSource() = default;
  virtual ~IInterstitialSource() = default;

  /// The events above are raised by the implementation, through this.
  template <class... A>
  static void Raise(engine::Event<IInterstitialSource, A...>& event, std::type_identity_t<A>... args) {
    event.Raise(args...);
  }

  virtual bool InterstitialIsInitialized() const = 0;
  virtual bool InterstitialIsLoaded() const = 0;
  virtual std::string InterstitialSdkName() const = 0;
  virtual void InterstitialInit(PlacementCheck placementCheck) = 0;
  virtual void InterstitialLoad() = 0;
  virtual void InterstitialShow(const std::string& placement) = 0;
};

}  // namespace NerrinPlugin::Ads
