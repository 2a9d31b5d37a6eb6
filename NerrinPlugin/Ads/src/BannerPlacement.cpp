/*
 * Shows the banner for one placement when enabled or on request, through whichever source
 * AdsManager currently offers, and does nothing without one.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <NerrinPlugin/Ads/BannerPlacement.h>

#include <engine/core/Fields.h>

namespace NerrinPlugin::Ads {

void BannerPlacement::Fields(engine::FieldVisitor& f) { f("_placement", _placement)("_showOnEnable", _showOnEnable); }

void BannerPlacement::OnEnabled() {
  if (_showOnEnable) Show();
}

void BannerPlacement::OnDisabled() {
  // Hides only what enabling showed; a banner requested through Show alone stays up.
  if (!_showOnEnable) return;
  if (IBannerSource* banner = AdsManager::Banner()) banner->Hide();
}

void BannerPlacement::Show() {
  if (IBannerSource* banner = AdsManager::Banner()) banner->Show(_placement);
}

}  // namespace NerrinPlugin::Ads

using NerrinPlugin::Ads::BannerPlacement;
ENGINE_REGISTER_COMPONENT(BannerPlacement)
ENGINE_REGISTER_METHOD(BannerPlacement, Show)
