/*
 * Connects the game to its ad sources. Init picks one source per kind from the components under
 * this object and initialises them; when a source raises OnInitialized, the manager asks it for
 * its first load. The static getters and the analytics provider read the chosen references through
 * Existing(), so they follow whichever manager is live. Each source also receives a check that
 * calls back into this manager's placement lists.
 */
#include <NerrinPlugin/Ads/AdsManager.h>

#include "AdsLog.h"

#include <NerrinPlugin/Analytics/AdSdkNames.h>
#include <engine/core/Fields.h>

#include <algorithm>
#include <vector>

namespace NerrinPlugin::Ads {

using Logging::LogSeverity;

namespace {

// The match is exact and the first one in list order wins. Without a match the first source is
// used: given sources A and B, a setup naming C still gets A. Only an empty list gives null.
template <class Source>
Source* Prefer(const std::vector<Source*>& sources, const std::string& sdkName) {
  for (Source* s : sources)
    if (s->SdkName() == sdkName) return s;
  return sources.empty() ? nullptr : sources.front();
}

bool Listed(const std::vector<std::string>& list, const std::string& placement) {
  return std::find(list.begin(), list.end(), placement) != list.end();
}

std::string MissingText(const char* interfaceName, const std::string& objectName) {
  return std::string(interfaceName) + " component not found. Place any component implementing " + interfaceName +
         " interface on object " + objectName + " for correct operation of AdsManager.";
}

}  // namespace

IBannerSource* AdsManager::Banner() {
  AdsManager* m = Existing();
  return m ? m->_banner.get() : nullptr;
}
IInterstitialSource* AdsManager::Interstitial() {
  AdsManager* m = Existing();
  return m ? m->_interstitial.get() : nullptr;
}
IRewardedSource* AdsManager::Rewarded() {
  AdsManager* m = Existing();
  return m ? m->_rewarded.get() : nullptr;
}
const AdsSetup* AdsManager::Setup() {
  AdsManager* m = Existing();
  return m ? &m->_setup : nullptr;
}

void AdsManager::Fields(engine::FieldVisitor& f) { f("_setup", _setup); }

void AdsManager::Init() {
  if (_initialized) return;
  Choose();
  // _initialized stays false here, so a later Init chooses again. Kinds that were found keep their
  // reference and are still returned by the static getters, although their own Init has not been
  // called from here.
  if (ReportMissing()) return;
  _initialized = true;

  // Subscribing comes before Init for each kind, so that a source raising OnInitialized from
  // inside its Init still reaches the handler; otherwise its first load would not be requested.
  _banner->OnInitialized.Subscribe(this, &AdsManager::SetupBanner);
  _banner->Init(MakeCheck(&AdsManager::CheckBannerPlacement));
  _interstitial->OnInitialized.Subscribe(this, &AdsManager::LoadInterstitial);
  _interstitial->Init(MakeCheck(&AdsManager::CheckInterstitialPlacement));
  _rewarded->OnInitialized.Subscribe(this, &AdsManager::LoadRewarded);
  _rewarded->Init(MakeCheck(&AdsManager::CheckRewardedPlacement));
}

void AdsManager::Choose() {
  _banner.Reset(Prefer(GetComponentsInChildren<IBannerSource>(), _setup.regularSdkName));
  _interstitial.Reset(Prefer(GetComponentsInChildren<IInterstitialSource>(), _setup.regularSdkName));
  _rewarded.Reset(Prefer(GetComponentsInChildren<IRewardedSource>(), _setup.regularSdkName));
  // Ad reports of the analytics sources carry the SDK of the live manager's choice.
  Analytics::AdSdkNames::SetProvider([](Analytics::AdKind kind) -> std::string {
    // Nothing is captured: the static getters are asked at report time, so the provider stays
    // usable after the manager that installed it is gone and then returns an empty name.
    switch (kind) {
      case Analytics::AdKind::Banner:
        if (IBannerSource* s = Banner()) return s->SdkName();
        break;
      case Analytics::AdKind::Interstitial:
        if (IInterstitialSource* s = Interstitial()) return s->SdkName();
        break;
      case Analytics::AdKind::Rewarded:
        if (IRewardedSource* s = Rewarded()) return s->SdkName();
        break;
    }
    return {};
  });
}

bool AdsManager::ReportMissing() const {
  // The kinds are tested in order and only the first gap is named: with interstitial and rewarded
  // both absent, the log mentions IInterstitialSource alone.
  const char* missing = !_banner ? "IBannerSource"
                        : !_interstitial ? "IInterstitialSource"
                        : !_rewarded ? "IRewardedSource"
                                     : nullptr;
  if (!missing) return false;
  detail::Report(LogSeverity::Error, MissingText(missing, gameObject()->name()));
  return true;
}

void AdsManager::OnDestroyed() {
  // Handlers are subscribed only once Init gets past ReportMissing, so before that there is
  // nothing to undo. Each reference is tested because its source may already have been destroyed.
  if (!_initialized) return;
  _initialized = false;
  if (_banner) _banner->OnInitialized.Unsubscribe(this, &AdsManager::SetupBanner);
  if (_interstitial) _interstitial->OnInitialized.Unsubscribe(this, &AdsManager::LoadInterstitial);
  if (_rewarded) _rewarded->OnInitialized.Unsubscribe(this, &AdsManager::LoadRewarded);
}

void AdsManager::SetupBanner() {
  if (_banner) _banner->Load(_setup.location);
}
void AdsManager::LoadInterstitial() {
  if (_interstitial) _interstitial->Load();
}
void AdsManager::LoadRewarded() {
  if (_rewarded) _rewarded->Load();
}

// The source may outlive this manager (a newer one replaces it), so the check holds a
// weak reference and refuses everything once the manager is gone.
PlacementCheck AdsManager::MakeCheck(bool (AdsManager::*check)(const std::string&) const) {
  return [self = engine::Ref<AdsManager>(this), check](const std::string& placement) {
    AdsManager* m = self.get();
    return m && (m->*check)(placement);
  };
}

// The utilizePlacementLogic switch is not consulted here: an unlisted name gives false either way,
// and an empty list refuses every name.
bool AdsManager::CheckBannerPlacement(const std::string& placement) const {
  detail::ReportMessage("Checking banner placement " + placement);
  return Listed(_setup.bannerPlacements, placement);
}
bool AdsManager::CheckInterstitialPlacement(const std::string& placement) const {
  detail::ReportMessage("Checking interstitial ad placement " + placement);
  return Listed(_setup.interstitialPlacements, placement);
}
bool AdsManager::CheckRewardedPlacement(const std::string& placement) const {
  detail::ReportMessage("Checking rewarded video placement " + placement);
  return Listed(_setup.rewardedPlacements, placement);
}

}  // namespace NerrinPlugin::Ads

using NerrinPlugin::Ads::AdsManager;
ENGINE_REGISTER_COMPONENT(AdsManager)
