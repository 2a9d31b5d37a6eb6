/*
 * Clicks a debug button wired in scene JSON to AdButton's OnButtonClick and looks at what reaches
 * the scripted ad service and the log. The ads must be started before the scene loads.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/services/ScriptedAdMediation.h>
#include <engine/ui/Button.h>
#include <gmock/gmock.h>

#include "AdsTestKit.h"

using ::testing::ElementsAre;

namespace {

class AdButtonTest : public ads_test::AdsTest {};

}  // namespace

TEST_F(AdButtonTest, AClickLogsAndShowsAnInterstitialForItsPlacement) {
  StartAds();
  // The manager must outlive the scene load below, or the click would find no ads to show.
  engine::DontDestroyOnLoad(manager->gameObject());
  fx.content().Write("scenes/Debug.json", R"({"kind":"scene","objects":[
    {"name":"TestAd","components":[{"type":"RectTransform"},{"type":"AdButton","id":"ad"},
      {"type":"Button","fields":{"_onClick":{"calls":[{"target":"@ad","method":"OnButtonClick"}]}}}]}]})");
  std::string error;
  ASSERT_TRUE(fx.world().LoadSceneNow("Debug", &error)) << error;
  fx.Tick();
  EXPECT_EQ(sdk.Count("ShowAd"), 0u) << "nothing before a click";
  engine::FindObjectOfType<engine::Button>()->Press();
  ASSERT_EQ(sdk.Count("ShowAd"), 1u);
  // Read after the count is known to be 1, so there is a recorded call to point at.
  const engine::ServiceCall* show = sdk.Last("ShowAd");
  EXPECT_THAT(show->args, ElementsAre("Interstitial", ads_test::InterstitialUnit, "Interstitial"));
  bool logged = false;
  for (const std::string& line : fx.logLines()) logged |= line.find("OnButtonClick") != std::string::npos;
  EXPECT_TRUE(logged);
}
