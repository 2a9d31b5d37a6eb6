/*
 * Fits a panel to the screen area the banner leaves free. Enabling applies the current rectangle
 * once and then subscribes to changes, and disabling ends that subscription; both routes end in
 * Apply.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <NerrinPlugin/Ads/AdsSizeAdapter.h>

#include "AdsLog.h"

#include <engine/core/Fields.h>
#include <engine/platform/Json.h>
#include <engine/ui/RectTransform.h>

namespace NerrinPlugin::Ads {

void AdsSizeAdapter::Fields(engine::FieldVisitor& f) { f("_target", _target); }

void AdsSizeAdapter::OnCreated() {
  // A target set in the editor wins; otherwise the object's own RectTransform is used.
  if (!_target) _target.Reset(GetComponent<engine::RectTransform>());
}

void AdsSizeAdapter::OnEnabled() {
  IBannerSource* banner = AdsManager::Banner();
  if (!banner) return;
  _banner.Reset(banner);
  Apply(banner->CurrentRect());
  banner->OnRectChanged.Subscribe(this, &AdsSizeAdapter::Apply);
}

void AdsSizeAdapter::OnDisabled() {
  if (IBannerSource* banner = _banner.get()) banner->OnRectChanged.Unsubscribe(this, &AdsSizeAdapter::Apply);
  _banner.Reset();
}

void AdsSizeAdapter::Apply(engine::Rect rect) {
  // Edges come from origin plus size: x 0, y 0.1, width 1, height 0.9 gives anchors (0, 0.1) and
  // (1, 1), keeping the bottom tenth clear.
  const float xMin = rect.x, xMax = rect.x + rect.width, yMin = rect.y, yMax = rect.y + rect.height;
  detail::ReportMessage("Setting canvas rect dimensions to (xMin: " + engine::FormatShortest(xMin) +
                        "; xMax: " + engine::FormatShortest(xMax) + "; yMin: " + engine::FormatShortest(yMin) +
                        "; yMax: " + engine::FormatShortest(yMax) + ")");
  if (engine::RectTransform* target = _target.get()) target->SetAnchors({xMin, yMin}, {xMax, yMax});
}

}  // namespace NerrinPlugin::Ads

using NerrinPlugin::Ads::AdsSizeAdapter;
ENGINE_REGISTER_COMPONENT(AdsSizeAdapter)
