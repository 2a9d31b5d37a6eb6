// What the desktop backends leave in their outboxes: the shape a collector will read.
#include "ServiceTestKit.h"

#include <engine/services/DesktopAnalyticsService.h>
#include <engine/services/DesktopAttributionService.h>
#include <engine/services/DesktopGameTelemetry.h>
#include <engine/services/DesktopProductAnalytics.h>
#include <engine/services/Outbox.h>
#include <engine/services/Settings.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Reads the newest pending line and takes out the fields that differ from event to event, so the
// rest can be compared as one exact string. An empty outbox gives a null value, which fails such a
// comparison instead of crashing. The ordered JSON type keeps keys as written, so the order of
// fields is checked too.
Json LastRecord(Outbox& box) {
  auto lines = box.ReadPending();
  if (lines.empty()) return {};
  Json j = Json::parse(lines.back());
  j.erase("time");
  // Unique per event, so it is checked for being there rather than for its value.
  EXPECT_TRUE(j.contains("eventId") && j["eventId"].is_string()) << lines.back();
  j.erase("eventId");
  return j;
}

TEST(DesktopRecordsTest, EventsKeepParameterOrderAndTypes) {
  test::ScratchFolder folder;
  Settings s(folder.str());
  DesktopAnalyticsService analytics(s, nullptr);
  analytics.SetUserId("dev-1");
  analytics.LogEvent("level_start", {{"progression01", "Level5"}, {"count", int64_t{3}}, {"amount", 2.5}});
  EXPECT_EQ(LastRecord(analytics.outbox()).dump(),
            R"({"type":"event","user":"dev-1","name":"level_start","params":{"progression01":"Level5","count":3,"amount":2.5}})");

  DesktopGameTelemetry telemetry(s, nullptr);
  // Widened plainly to double, 0.1f would print as 0.10000000149011612; the record is expected to
  // say 0.1.
  telemetry.AddResourceEvent(TelemetryResourceFlow::Sink, "coins", 0.1f, "shop", "hat");
  EXPECT_EQ(LastRecord(telemetry.outbox()).dump(),
            R"({"type":"resource","user":"","flow":"Sink","currency":"coins","amount":0.1,"itemType":"shop","itemId":"hat"})");
  // The empty second step leaves its key out, and the third keeps its own number instead of moving
  // up to progression02.
  telemetry.AddProgressionEvent(TelemetryProgressionStatus::Complete, "Level5", "", "world3", 12);
  EXPECT_EQ(LastRecord(telemetry.outbox()).dump(),
            R"({"type":"progression","user":"","status":"Complete","progression01":"Level5","progression03":"world3","score":12})");

  DesktopProductAnalytics product(s, nullptr);
  product.SetUserPropertyOnce("reg_day", "18/12/26");
  EXPECT_EQ(LastRecord(product.outbox()).dump(),
            R"({"type":"identify","operation":"setOnce","name":"reg_day","value":"18/12/26"})");
}

TEST(DesktopRecordsTest, AttributionTellsAFirstLaunchFromALaterOne) {
  test::ScratchFolder folder;
  std::vector<std::string> received;
  // Two services in turn over one folder stand for two launches. Only what the first left in that
  // folder can tell the second that it is not the first launch.
  for (int run = 0; run < 2; ++run) {
    DesktopAttributionService attribution(Settings(folder.str()), nullptr);
    attribution.conversionDataReceived.Subscribe([&](const std::string& data) { received.push_back(data); });
    attribution.Init("key", "", true);
    attribution.Start();
    attribution.Update(0.016);
  }
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(Json::parse(received[0])["is_first_launch"], true);
  EXPECT_EQ(Json::parse(received[1])["is_first_launch"], false);
}

TEST(DesktopRecordsTest, AttributionHandsOutAStoreLinkLater) {
  test::ScratchFolder folder;
  Settings s(folder.str());
  DesktopAttributionService attribution(s, nullptr);
  std::string link;
  attribution.AttributeAndGenerateStoreLink("com.maker.other game", "maker", {{"af_ad_id", "c1"}},
                                            [&](const std::string& l) { link = l; });
  // The link must not arrive inside the call; the callback runs from Update, and the blank in the
  // id comes out as %20.
  EXPECT_TRUE(link.empty());
  attribution.Update(0.016);
  EXPECT_EQ(link, "market://details?id=com.maker.other%20game");
  EXPECT_EQ(LastRecord(attribution.outbox())["params"].dump(), R"({"af_ad_id":"c1"})");
}

}  // namespace
}  // namespace engine
