#include <engine/services/Callbacks.h>
#include <engine/services/RecordingGameTelemetry.h>
#include <engine/services/ScriptedAdMediation.h>
#include <engine/services/Services.h>

#include "AdEventLog.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CallbacksTest, AHandlerMayUnsubscribeItselfAndOthersWhileRaised) {
  Callbacks<int> c;
  std::vector<std::string> heard;
  Callbacks<int>::Token second = 0;
  // The handler captures `first` by reference and reads it only when raised, by which time
  // Subscribe has returned and the token is assigned.
  Callbacks<int>::Token first = c.Subscribe([&](int v) {
    heard.push_back("first " + std::to_string(v));
    c.Unsubscribe(first);
    c.Unsubscribe(second);
  });
  second = c.Subscribe([&](int) { heard.push_back("second"); });
  c.Subscribe([&](int v) { heard.push_back("third " + std::to_string(v)); });
  c.Raise(1);
  c.Raise(2);
  // "second" is removed during the first raise before its turn, so it hears nothing, while "third"
  // still gets both values.
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "third 1", "third 2"}));
}

TEST(ScriptedAdMediationTest, TheTestPlaysTheSdkAndEveryCallIsRecorded) {
  ScriptedAdMediation ads;
  test::AdEventLog log(ads);
  ads.LoadAd(AdFormat::Rewarded, "rv");
  ads.FinishLoad("rv", "cr-7");
  EXPECT_TRUE(ads.IsAdReady(AdFormat::Rewarded, "rv"));
  ads.ShowAd(AdFormat::Rewarded, "rv", "revive");
  // ShowAd alone uses up the loaded ad, before Display reports it on screen.
  EXPECT_FALSE(ads.IsAdReady(AdFormat::Rewarded, "rv"));
  ads.Display("rv");
  ads.Reward("rv");
  ads.Hide("rv");
  EXPECT_EQ(log.events, (std::vector<std::string>{"Rewarded.loaded", "Rewarded.displayed revive",
                                                  "Rewarded.rewardReceived coins 1", "Rewarded.hidden"}));
  // Only calls made by the game side are listed; FinishLoad, Display, Reward and Hide play the SDK
  // and leave no record.
  EXPECT_EQ(ads.Operations(), (std::vector<std::string>{"LoadAd", "ShowAd"}));
  EXPECT_EQ(ads.Last("ShowAd")->args, (std::vector<std::string>{"Rewarded", "rv", "revive"}));
  EXPECT_EQ(ads.InfoFor("rv").creativeId, "cr-7");
}

TEST(ServicesTest, TestBackendsStandInUntilSomethingIsInstalled) {
  // The registry outlives a single test, so start from a known state.
  Services::Reset();
  EXPECT_NE(dynamic_cast<RecordingGameTelemetry*>(&Services::telemetry()), nullptr);
  auto& ads = Services::Install(std::make_unique<ScriptedAdMediation>());
  EXPECT_EQ(&Services::adMediation(), &ads);
  Services::telemetry().AddDesignEvent("tap", 1.5);
  auto& telemetry = dynamic_cast<RecordingGameTelemetry&>(Services::telemetry());
  EXPECT_EQ(telemetry.Last("AddDesignEvent")->args, (std::vector<std::string>{"tap", "1.5"}));
  Services::Update(0.016);
  Services::Reset();
  // Reset also discards what was recorded, here the "tap" event.
  EXPECT_EQ(dynamic_cast<RecordingGameTelemetry&>(Services::telemetry()).calls().size(), 0u);
}

}  // namespace
}  // namespace engine
