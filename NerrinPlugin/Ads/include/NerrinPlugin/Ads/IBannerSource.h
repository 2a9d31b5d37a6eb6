#pragma once
// A banner ad: created once at a screen edge, then shown and hidden by placement.
//
// One component may be the source of several ad kinds, and the kinds share operation
// names (IsLoaded, Init, Show...). The public calls are therefore fixed here and forward
// to kind-prefixed virtuals, so one class can implement every kind without clashes.
#include <NerrinPlugin/Ads/AdTypes.h>
#include <engine/core/Event.h>
#include <engine/platform/Application.h>

#include <string>
#include <type_traits>

namespace NerrinPlugin::Ads {

class IBannerSource {
 public:
  engine::Event<IBannerSource> OnInitialized;
  engine::Event<IBannerSource> OnLoaded;
  engine::Event<IBannerSource> OnShown;
  engine::Event<IBannerSource> OnHidden;
  engine::Event<IBannerSource> OnClicked;
  engine::Event<IBannerSource> OnFailure;
  /// The area left free for the interface changed (payload: CurrentRect()).
  engine::Event<IBannerSource, engine::Rect> OnRectChanged;

  /// The kind was initialised and the ad network is ready.
  bool IsInitialized() const { return BannerIsInitialized(); }
  bool IsLoaded() const { return BannerIsLoaded(); }
  /// The game wants the banner on screen.
  bool IsShown() const { return BannerIsShown(); }
  std::string SdkName() const { return BannerSdkName(); }
  /// The part of the screen left free for the game's interface, normalised 0..1
  /// (x from the left, y from the bottom).
  engine::Rect CurrentRect() const { return BannerCurrentRect(); }

  void Init(PlacementCheck placementCheck) { BannerInit(std::move(placementCheck)); }
  /// Creates the banner at that screen edge.
  void Load(BannerLocation location) { BannerLoad(location); }
  void Show(const std::string& placement) { BannerShow(placement); }
  void Hide() { BannerHide(); }
  /// Switches the banner off and back on without changing what the game asked for.
  void ToggleActive(bool active) { BannerToggleActive(active); }

 protected:
  IBannerSource() = default;
  virtual ~IBannerSource() = default;

  /// The events above are raised by the implementation, through this.
  template <class... A>
  static void Raise(engine::Event<IBannerSource, A...>& event, std::type_identity_t<A>... args) {
    event.Raise(args...);
  }

  virtual bool BannerIsInitialized() const = 0;
  virtual bool BannerIsLoaded() const = 0;
  virtual bool BannerIsShown() const = 0;
  virtual std::string BannerSdkName() const = 0;
  virtual engine::Rect BannerCurrentRect() const = 0;
  virtual void BannerInit(PlacementCheck placementCheck) = 0;
  virtual void BannerLoad(BannerLocation location) = 0;
  virtual void BannerShow(const std::string& placement) = 0;
  virtual void BannerHide() = 0;
  virtual void BannerToggleActive(bool active) = 0;
};

}  // namespace NerrinPlugin::Ads
