/*
 * Loads the PluginBoot scene and follows the analytics module from start to first event. After a
 * few ticks the manager must hold its three sources and each recorder must show its SDK being
 * started. Then one event sent to the manager must reach all three recorders.
 */
#include <NerrinPlugin/Analytics/AnalyticsManager.h>
#include <NerrinPlugin/Analytics/TelemetrySdkObject.h>
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/services/RecordingAnalyticsService.h>
#include <engine/services/RecordingAttributionService.h>
#include <engine/services/RecordingGameTelemetry.h>
#include <gmock/gmock.h>

#include "AnalyticsTestKit.h"

namespace analytics_test {
namespace {

using NerrinPlugin::Analytics::AnalyticsManager;
using NerrinPlugin::Analytics::AnalyticsSourceType;
using NerrinPlugin::Analytics::TelemetrySdkObject;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// The repository's module configuration and templates, as the start scene builds them.
class RepositoryContentTest : public AnalyticsTest {
 protected:
  RepositoryContentTest() : AnalyticsTest(true, true) {}
};

TEST_F(RepositoryContentTest, PluginBootBuildsTheAnalyticsModuleWithItsThreeSourcesAndStartsThem) {
  ASSERT_TRUE(fx.world().LoadSceneNow("PluginBoot"));
  fx.Tick(3);
  AnalyticsManager* manager = AnalyticsManager::Existing();
  // The pointer is used from here on, so a missing manager ends the test.
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject()->path(), "Plugin/Analytics");
  EXPECT_THAT(manager->allTypes(), ElementsAre(AnalyticsSourceType::AppsFlyer, AnalyticsSourceType::Firebase,
                                               AnalyticsSourceType::GameAnalytics));
  // The order is part of the check: the customer id has to be set after Init and before Start.
  EXPECT_THAT(attribution.Operations(), ElementsAre("SetDebug", "Init", "SetCustomerUserId", "Start"));
  EXPECT_EQ(firebase.Count("CheckDependencies"), 1u);
  EXPECT_EQ(telemetry.Count("Initialize"), 1u);
  EXPECT_EQ(fx.world().FindObjectsOfType<TelemetrySdkObject>(true).size(), 1u);
  // Other log lines may appear around these two, in any order.
  EXPECT_THAT(fx.logLines(), IsSupersetOf({"M: AppsFlyer initialized, analytics version: 1.4.1",
                                           "M: GameAnalytics initialized, analytics version: 1.4.1"}));
  EXPECT_EQ(fx.errorCount(), 0);
  EXPECT_FALSE(engine::Application::quitRequested());

  // The boot only began the dependency check, as counted above. It is finished by hand here,
  // before the event is sent.
  firebase.FinishDependencyCheck(true);
  // Each source names the same failure in its own way, hence the three different texts below.
  manager->RecordRewardedVideoEvent(false, "revive");
  EXPECT_EQ(attribution.Last("SendEvent")->args[0], "rewardedVideoFailed");
  EXPECT_EQ(firebase.Last("LogEvent")->args[0], "RewardedVideoFailed");
  EXPECT_EQ(telemetry.Last("AddAdEvent")->args[0], "FailedShow");
  EXPECT_FALSE(engine::Application::quitRequested()) << "an ad failure is a warning on the console, not a crash";
}

}  // namespace
}  // namespace analytics_test
