#pragma once
// A full-screen ad between screens. Public calls forward to kind-prefixed virtuals so that
// one component can implement every ad kind (see IBannerSource.h).
#include <NerrinPlugin/Ads/AdTypes.h>
#include <engine/core/Event.h>

#include <string>

namespace NerrinPlugin::Ads {

class IInterstitialSource {
 public:
  engine::Event<> OnInitialized;
  engine::Event<> OnLoaded;
  engine::Event<> OnStart;
  engine::Event<> OnComplete;
  engine::Event<> OnFailure;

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

  virtual bool InterstitialIsInitialized() const = 0;
  virtual bool InterstitialIsLoaded() const = 0;
  virtual std::string InterstitialSdkName() const = 0;
  virtual void InterstitialInit(PlacementCheck placementCheck) = 0;
  virtual void InterstitialLoad() = 0;
  virtual void InterstitialShow(const std::string& placement) = 0;
};

}  // namespace NerrinPlugin::Ads
