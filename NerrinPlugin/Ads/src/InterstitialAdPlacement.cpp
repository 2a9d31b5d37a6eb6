/*
 * Asks the current interstitial source to show an ad for one placement, on enable or on request.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <NerrinPlugin/Ads/InterstitialAdPlacement.h>

#include <engine/core/Fields.h>

namespace NerrinPlugin::Ads {

void InterstitialAdPlacement::Fields(engine::FieldVisitor& f) {
  f("_placement", _placement)("_showOnEnable", _showOnEnable);
}

void InterstitialAdPlacement::OnEnabled() {
  if (_showOnEnable) Check();
}

void InterstitialAdPlacement::Check() {
  // Nothing reports back: a missing source, a refused placement or an unready ad simply shows no
  // ad.
  if (IInterstitialSource* interstitial = AdsManager::Interstitial()) interstitial->Show(_placement);
}

}  // namespace NerrinPlugin::Ads

using NerrinPlugin::Ads::InterstitialAdPlacement;
ENGINE_REGISTER_COMPONENT(InterstitialAdPlacement)
ENGINE_REGISTER_METHOD(InterstitialAdPlacement, Check)
