/*
 * Checks that a panel with an ads size adapter is fitted to the part of the screen a banner leaves
 * free, and follows the banner while the adapter is enabled. A test either starts the full ads
 * module through the fixture or leaves it out, creates panels, then shows and hides the banner and
 * compares anchors. Anchors are fractions of the 720 by 1280 screen set by the fixture.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <NerrinPlugin/Ads/AdsSizeAdapter.h>
#include <engine/core/Assets.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/services/ScriptedAdMediation.h>
#include <engine/ui/RectTransform.h>
#include <gmock/gmock.h>

#include "AdsTestKit.h"

namespace ads_test {
namespace {

using NerrinPlugin::Ads::AdsManager;
using NerrinPlugin::Ads::AdsSizeAdapter;
using ::testing::ElementsAre;

struct Anchors {
  engine::Vector2 min, max;
};

// The text in `when` names the step in a failure, since one test compares the same panel several
// times.
void ExpectAnchors(const engine::RectTransform* rect, Anchors expected, const char* when) {
  EXPECT_FLOAT_EQ(rect->anchorMin().x, expected.min.x) << when;
  EXPECT_FLOAT_EQ(rect->anchorMin().y, expected.min.y) << when;
  EXPECT_FLOAT_EQ(rect->anchorMax().x, expected.max.x) << when;
  EXPECT_FLOAT_EQ(rect->anchorMax().y, expected.max.y) << when;
}

class AdsSizeAdapterTest : public AdsTest {
 protected:
  /// A panel with its own rect and an adapter on the same object.
  engine::RectTransform* Panel() {
    auto* panel = engine::GameObject::Create("Panel");
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Start values that differ from every fitted result, so that a panel left alone can be told
    // from one that was moved.
    rect->SetAnchors({0.2f, 0.3f}, {0.4f, 0.5f});
    // Added after the anchors are set, because the adapter moves them as soon as it is enabled;
    // the other order would overwrite its result.
    panel->AddComponent<AdsSizeAdapter>();
    return rect;
  }
  /// A panel whose adapter sits on another object and names the panel as its target.
  engine::RectTransform* TargetedPanel() {
    fx.content().Write("resources/TargetedPanel.json",
                       R"({"kind": "template", "root": {"name": "Root", "children": [)"
                       R"({"name": "Panel", "components": [{"id": "r", "type": "RectTransform", "fields": {}}]},)"
                       R"({"name": "Holder", "components": [{"type": "RectTransform"}, {"type": "AdsSizeAdapter", "fields": {"_target": "@r"}}]}]}})");
    // The template ties adapter and panel together through the id "r", so the returned panel
    // carries no adapter of its own.
    auto* root = engine::Instantiate(engine::Resources::Load<engine::Template>("TargetedPanel"));
    return root->transform()->Find("Panel")->gameObject()->GetComponent<engine::RectTransform>();
  }
};

TEST_F(AdsSizeAdapterTest, PanelsMoveTheirLowerAnchorAboveABottomBannerAndBackWhenItHides) {
  StartAds();
  // The layout and the adaptive height both say 100 pixels, so the lower anchor must rise to 100 /
  // 1280 = 0.078125 while the upper one stays at 1.
  sdk.SetBannerLayout({0, 0, 720, 100});
  sdk.SetAdaptiveBannerHeight(100);
  engine::RectTransform* first = Panel();
  engine::RectTransform* second = Panel();
  ExpectAnchors(first, {{0, 0}, {1, 1}}, "enabled without a banner: the safe area");

  Journal().clear();
  AdsManager::Banner()->Show("banner");
  for (auto* rect : {first, second}) ExpectAnchors(rect, {{0, 100.f / 1280}, {1, 1}}, "banner shown");
  // One line for each of the two panels, as every adapter reacts to the banner separately.
  EXPECT_THAT(JournalOf("Log.Message: Setting"),
              ElementsAre("Log.Message: Setting canvas rect dimensions to (xMin: 0; xMax: 1; yMin: 0.078125; yMax: 1)",
                          "Log.Message: Setting canvas rect dimensions to (xMin: 0; xMax: 1; yMin: 0.078125; yMax: 1)"));

  AdsManager::Banner()->Hide();
  for (auto* rect : {first, second}) ExpectAnchors(rect, {{0, 0}, {1, 1}}, "banner hidden");

  // An adapter aims at its editor target rather than its own object.
  engine::RectTransform* targeted = TargetedPanel();
  ExpectAnchors(targeted, {{0, 0}, {1, 1}}, "targeted panel");

  // A disabled adapter no longer follows the banner.
  first->gameObject()->GetComponent<AdsSizeAdapter>()->SetEnabled(false);
  // The first panel keeps the anchors it had when its adapter was disabled, while the second moves
  // again.
  AdsManager::Banner()->Show("banner");
  ExpectAnchors(first, {{0, 0}, {1, 1}}, "disabled adapter");
  ExpectAnchors(second, {{0, 100.f / 1280}, {1, 1}}, "enabled adapter");
}

// StartAds is not called, so there is no manager and no banner source. The adapter then keeps the
// panel's own anchors and does not fall back to the safe area.
TEST_F(AdsSizeAdapterTest, WithoutABannerSourceThePanelIsLeftAlone) {
  engine::RectTransform* rect = Panel();
  ExpectAnchors(rect, {{0.2f, 0.3f}, {0.4f, 0.5f}}, "no ads module");
}

}  // namespace
}  // namespace ads_test
