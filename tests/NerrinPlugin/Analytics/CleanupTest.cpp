/*
 * Loads small scenes and checks what the clean-up components leave behind after a frame. The
 * scenes mix analytics sources, clean-ups and SDK objects in different orders, because the result
 * must not depend on which one is loaded first. Two fixtures differ only in whether the
 * configuration lists the full AppsFlyer module, which decides whether the cross-promotion
 * components act or stand back. The recorded attribution calls then show how often the SDK was
 * started and with which values.
 */
#include <NerrinPlugin/Analytics/AppsFlyerCleanup.h>
#include <NerrinPlugin/Analytics/AppsFlyerCleanupXPromo.h>
#include <NerrinPlugin/Analytics/AppsFlyerSource.h>
#include <NerrinPlugin/Analytics/AppsFlyerSourceXPromo.h>
#include <NerrinPlugin/Analytics/AttributionSdkDefaults.h>
#include <NerrinPlugin/Analytics/GameAnalyticsCleanup.h>
#include <NerrinPlugin/Analytics/TelemetrySdkObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/services/RecordingAttributionService.h>
#include <gmock/gmock.h>

#include "AnalyticsTestKit.h"

namespace analytics_test {
namespace {

using namespace NerrinPlugin::Analytics;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Each field differs from what a source has when nothing is set, so a value that was not carried
// over shows.
constexpr const char* SdkDefaults =
    R"({"type": "AttributionSdkDefaults", "fields": {"_devKey": "sdk-key", "_appID": "id6", "_isDebug": true,)"
    R"( "_getConversionData": true}})";

// The tests load scenes; a clean-up's work is judged once the frame that loaded them is over.
class CleanupTest : public AnalyticsTest {
 protected:
  explicit CleanupTest(bool fullAppsFlyer = true) : AnalyticsTest(fullAppsFlyer) {}

  // Takes the scene's objects as comma-separated JSON text and wraps them in a scene. A failed
  // load ends this helper only, not the test that called it.
  void LoadScene(const std::string& objects) {
    fx.content().Write("scenes/Cleanup.json", R"({"kind": "scene", "objects": [)" + objects + "]}");
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow("Cleanup", &error)) << error;
  }
  // Looks at root objects only and returns null when none has the name, which is how the tests
  // check that a whole object is gone.
  engine::GameObject* Object(const char* name) {
    for (engine::GameObject* root : fx.world().activeScene()->roots())
      if (root->name() == name) return root;
    return nullptr;
  }
  template <class T>
  size_t Count() {
    return fx.world().FindObjectsOfType<T>(true).size();
  }
};

// Same helpers, but the configuration has no "analytics-appsflyer" entry, so the cross-promotion
// components have to do the work.
class CleanupWithoutFullAppsFlyerTest : public CleanupTest {
 protected:
  CleanupWithoutFullAppsFlyerTest() : CleanupTest(false) {}
};

TEST_F(CleanupTest, AppsFlyerCleanupMovesTheSdkDefaultsIntoTheSourceSoOnlyTheSourceStartsTheSdk) {
  // The SDK's object comes after the clean-up in the scene: it must still be found and stopped.
  LoadScene(R"({"name": "Appsflyer", "components": [{"type": "AppsFlyerSource"}, {"type": "AppsFlyerCleanup"}]},)"
            R"({"name": "SdkObject", "components": [)" + std::string(SdkDefaults) + "]}");
  fx.Tick();
  auto* source = engine::FindObjectOfType<AppsFlyerSource>();
  ASSERT_NE(source, nullptr);
  // The defaults' values must have been copied into the source before their component was removed.
  EXPECT_EQ(source->setup().devKeyAndroid, "sdk-key");
  EXPECT_EQ(source->setup().appID, "id6");
  EXPECT_TRUE(source->isDebug());
  EXPECT_TRUE(source->getConversionData());
  EXPECT_EQ(Count<AttributionSdkDefaults>(), 0u);
  EXPECT_EQ(Count<AppsFlyerCleanup>(), 0u);
  EXPECT_NE(Object("SdkObject"), nullptr) << "only the SDK's component goes";
  EXPECT_THAT(attribution.calls(), IsEmpty()) << "the SDK's defaults never started the SDK";

  source->Init();
  // The debug flag and key come from the moved defaults. The app id argument is empty although
  // setup() holds "id6".
  EXPECT_THAT(attribution.Last("Init")->args, ElementsAre("sdk-key", "", "true"));
}

TEST_F(CleanupTest, AppsFlyerCleanupWithoutASourceStillRemovesTheDefaults) {
  // Clean-up and defaults share one object here, and no source exists to receive the values.
  LoadScene(R"({"name": "Stray", "components": [{"type": "AppsFlyerCleanup"}, )" + std::string(SdkDefaults) + "]}");
  fx.Tick();
  EXPECT_EQ(Count<AttributionSdkDefaults>(), 0u);
  EXPECT_THAT(lines(), ElementsAre("Warning: AppsFlyerCleanup: no AppsFlyerSource to take the attribution SDK's "
                                   "defaults; removing them"));
}

TEST_F(CleanupTest, WithTheFullModuleTheCrossPromotionStartRemovesItselfSoTheSdkStartsOnce) {
  LoadScene(R"({"name": "Appsflyer", "components": [{"type": "AppsFlyerSource"}]},)"
            R"({"name": "XPromoAppsFlyer", "components": [{"type": "AppsFlyerSourceXPromo"}]})");
  // The full source starts the SDK before the frames run. The cross-promotion start must then add
  // no second Init, and its whole object has to disappear.
  engine::FindObjectOfType<AppsFlyerSource>()->Init();
  fx.Tick(2);
  EXPECT_EQ(attribution.Count("Init"), 1u);
  EXPECT_EQ(Object("XPromoAppsFlyer"), nullptr);
}

TEST_F(CleanupTest, WithTheFullModuleTheCrossPromotionCleanupStaysInert) {
  LoadScene(R"({"name": "XPromoAppsFlyer", "components": [{"type": "AppsFlyerCleanupXPromo"}]},)"
            R"({"name": "SdkObject", "components": [)" + std::string(SdkDefaults) + "]}");
  fx.Tick();
  // Inert means that it neither removes the defaults nor removes itself: one of each is still
  // there after the frame.
  EXPECT_EQ(Count<AppsFlyerCleanupXPromo>(), 1u);
  EXPECT_EQ(Count<AttributionSdkDefaults>(), 1u);
}

TEST_F(CleanupWithoutFullAppsFlyerTest, TheCrossPromotionStartTakesTheSdkDefaultsAndStartsTheSdkOnce) {
  // One SDK object of its own (only the component goes) and one elsewhere (the whole object goes).
  LoadScene(R"({"name": "XPromoAppsFlyer", "components": [{"type": "AppsFlyerSourceXPromo"},)"
            R"( {"type": "AppsFlyerCleanupXPromo"}, )" + std::string(SdkDefaults) + "]}," +
            R"({"name": "SdkObject", "components": [)" + std::string(SdkDefaults) + "]}");
  // Nothing calls Init here; loading the scene and running one frame is enough to start the SDK.
  fx.Tick();
  EXPECT_EQ(Object("SdkObject"), nullptr);
  // The object holding the source must survive although it carried SDK defaults too.
  ASSERT_NE(Object("XPromoAppsFlyer"), nullptr);
  EXPECT_EQ(Count<AttributionSdkDefaults>(), 0u);
  EXPECT_EQ(Count<AppsFlyerCleanupXPromo>(), 0u);

  // Two sets of defaults were present, yet each operation appears once.
  EXPECT_THAT(attribution.Operations(), ElementsAre("SetDebug", "Init", "SetCustomerUserId", "Start"));
  // Unlike the full source, the cross-promotion start passes the app id on.
  EXPECT_THAT(attribution.Last("Init")->args, ElementsAre("sdk-key", "id6", "true"));
  EXPECT_THAT(attribution.Last("SetCustomerUserId")->args, ElementsAre(PlayerId));
  // The defaults asked for conversion data, so a failure raised by the SDK must reach its debug
  // log.
  attribution.conversionDataFailed.Raise("timeout");
  EXPECT_THAT(attribution.Last("DebugLog")->args, ElementsAre("didReceiveConversionDataWithError", "timeout"));
}

TEST_F(CleanupWithoutFullAppsFlyerTest, TheCrossPromotionStartReadsAMissingDevKeyFromTheSettings) {
  // The scene has no SDK defaults, so key and app id can only come from these settings, and
  // conversion data stays off.
  fx.data().Write("settings.json", R"({"appsflyer": {"devKeyAndroid": "settings-key", "appID": "id9"}})");
  LoadScene(R"({"name": "XPromoAppsFlyer", "components": [{"type": "AppsFlyerSourceXPromo"}]})");
  fx.Tick();
  EXPECT_THAT(attribution.Last("Init")->args, ElementsAre("settings-key", "id9", "false"));
}

TEST_F(CleanupTest, GameAnalyticsCleanupKeepsTheOneSdkObjectUnderItAndRemovesTheRest) {
  // One SDK object comes before the clean-up in the scene and one after it. Both have to go, while
  // the one that is a child of the clean-up's object stays.
  LoadScene(R"({"name": "Other", "components": [{"type": "TelemetrySdkObject"}]},)"
            R"({"name": "Gameanalytics", "components": [{"type": "GameAnalyticsCleanup"}], "children": [)"
            R"({"name": "Sdk", "components": [{"type": "TelemetrySdkObject"}]}]},)"
            R"({"name": "Late", "components": [{"type": "TelemetrySdkObject"}]})");
  fx.Tick();
  auto sdkObjects = fx.world().FindObjectsOfType<TelemetrySdkObject>(true);
  // The size is asserted before the first element is read.
  ASSERT_THAT(sdkObjects, SizeIs(1));
  EXPECT_EQ(sdkObjects[0]->gameObject()->name(), "Sdk");
  EXPECT_EQ(Count<GameAnalyticsCleanup>(), 0u);
  EXPECT_NE(Object("Other"), nullptr) << "only the component goes";
}

}  // namespace
}  // namespace analytics_test
