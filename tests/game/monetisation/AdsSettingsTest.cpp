/*
 * Checks when a level's ad policy asks for a banner, when it allows an interstitial, and which ad
 * moments it announces. The fixture freezes the clock, writes a small scene and starts the ads
 * manager with a fake source beneath it; a test then loads the scene and takes the policy object
 * from it. Banner requests come back through a shared journal, while rewarded events are raised by
 * hand on the fake. The saved time travels through PlayerPrefs, so it outlives both the policy
 * object and a restart.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/platform/Clock.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/SerializableDateTime.h>
#include <game/monetisation/AdsSettings.h>
#include <gmock/gmock.h>

#include <chrono>

#include "testkit/WorldFixture.h"

namespace {

using namespace NerrinPlugin::Ads;
using game::AdsSettings;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Shared by the whole file, so requests from before and after a scene reload add up in one list.
// The fixture empties it for each test.
std::vector<std::string> g_journal;

// An ad source that only writes down what the policy asks of it.
class FakeAds : public engine::Component, public IBannerSource, public IInterstitialSource, public IRewardedSource {
 public:
  // Stands in for the moment a video really begins; the tests call it with and without a pending
  // request.
  void RewardedStarts() { IRewardedSource::Raise(IRewardedSource::OnStart); }
  void RewardedFails() { IRewardedSource::Raise(IRewardedSource::OnFailure); }

 protected:
  // The fake reports itself initialized and loaded at all times, so a missing request in the
  // journal cannot be put down to an ad that was not ready.
  bool BannerIsInitialized() const override { return true; }
  bool BannerIsLoaded() const override { return true; }
  // Stays false even after BannerShow, because the fake keeps no state of its own.
  bool BannerIsShown() const override { return false; }
  std::string BannerSdkName() const override { return "Fake"; }
  engine::Rect BannerCurrentRect() const override { return {0, 0, 1, 1}; }
  void BannerInit(PlacementCheck) override {}
  void BannerLoad(BannerLocation) override {}
  // The only request that is journalled, which is why the tests can compare the whole list. A
  // request for the placement banner reads Banner.Show(banner).
  void BannerShow(const std::string& placement) override { g_journal.push_back("Banner.Show(" + placement + ")"); }
  void BannerHide() override {}
  void BannerToggleActive(bool) override {}
  bool InterstitialIsInitialized() const override { return true; }
  bool InterstitialIsLoaded() const override { return true; }
  std::string InterstitialSdkName() const override { return "Fake"; }
  void InterstitialInit(PlacementCheck) override {}
  void InterstitialLoad() override {}
  void InterstitialShow(const std::string&) override {}
  bool RewardedIsInitialized() const override { return true; }
  bool RewardedIsLoaded() const override { return true; }
  std::string RewardedSdkName() const override { return "Fake"; }
  void RewardedInit(PlacementCheck) override {}
  void RewardedLoad() override {}
  void RewardedShow(const std::string&, RewardedCallback) override {}
};

// A fixed, whole-second instant away from any daylight-saving change.
const engine::Clock::TimePoint T0 = engine::Clock::FromUtc({2024, 6, 15, 12, 0, 0, 0});

// Takes fractions and negative values: At(25.1) is 25.1 seconds after T0 and At(-10) is 10 seconds
// before it. The cast to the clock's own tick drops any remainder finer than a tick.
engine::Clock::TimePoint At(double secondsAfterT0) {
  return T0 + std::chrono::duration_cast<engine::Clock::TimePoint::duration>(std::chrono::duration<double>(secondsAfterT0));
}

class AdsSettingsTest : public ::testing::Test {
 protected:
  // The clock is fixed before any scene or ads object exists, so nothing here sees the real time.
  AdsSettingsTest() {
    g_journal.clear();
    engine::Clock::SetOverride(T0);
    fx.content().Write("assets/Levels.json",
                       R"({"kind":"asset","type":"Levels","fields":{"_levels":[{"_stage":1,"_road":"","_boss":"","_category":0}]}})");
    fx.content().Write("scenes/Level.json",
                       R"({"kind":"scene","objects":[{"name":"Flow","components":[{"type":"LevelInitializer",)"
                       R"("fields":{"_levels":"assets/Levels"}}]},{"name":"Ads","components":[{"type":"AdsSettings"}]}]})");
    StartAdsModule();
  }
  // The override is static and would outlast the fixture; clearing it gives later tests the real
  // clock back.
  ~AdsSettingsTest() override { engine::Clock::SetOverride(std::nullopt); }

  // The plugin's ads module, kept across scene loads as the scene constructor keeps it.
  void StartAdsModule() {
    auto* ads = engine::GameObject::Create("Ads");
    // Without this the next scene load would take the manager away, and the second load in the
    // banner test would have no source to ask.
    engine::DontDestroyOnLoad(ads);
    auto* manager = ads->AddComponent<AdsManager>();
    // The fake is added before Init, so it is already there when the manager sets itself up. As a
    // child of the kept object it survives scene loads too.
    engine::GameObject::Create("Fake", ads->transform())->AddComponent<FakeAds>();
    manager->Init();
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed load is
  // reported and the test goes on, so the pointer may be null.
  AdsSettings* LoadLevel() {
    std::string error;
    EXPECT_TRUE(fx.world().LoadSceneNow("Level", &error)) << error;
    return engine::FindObjectOfType<AdsSettings>();
  }

  // Writes the time the way another scene would, without touching the live policy object. That is
  // what lets a test tell a fresh read from a remembered value.
  static void SaveTime(const engine::CalendarTime& t) {
    game::SerializableDateTime saved(t);
    game::JsonSaveLoad store;
    saved.Save(store);
  }

  testkit::WorldFixture fx;
};

// The two runs bracket the delay: at 4.9 s the journal is still empty, at 5.1 s it holds one
// request. Another 20 s adds none, so the request is made once per load and not repeated.
TEST_F(AdsSettingsTest, TheBannerIsAskedFor5SecondsAfterEverySceneStart) {
  LoadLevel();
  fx.RunFor(4.9f, 0.1f);
  EXPECT_THAT(g_journal, IsEmpty());
  fx.RunFor(0.2f, 0.1f);
  EXPECT_THAT(g_journal, ElementsAre("Banner.Show(banner)"));
  fx.RunFor(20, 0.5f);
  EXPECT_THAT(g_journal, ElementsAre("Banner.Show(banner)"));

  // A new load of the scene asks again, though the banner is up already.
  LoadLevel();
  fx.RunFor(4.9f, 0.1f);
  EXPECT_EQ(g_journal.size(), 1u);
  fx.RunFor(0.2f, 0.1f);
  EXPECT_THAT(g_journal, ElementsAre("Banner.Show(banner)", "Banner.Show(banner)"));
}

// The limit is strict: exactly 25.0 s is still refused and 25.1 s is allowed. A saved time 10 s
// ahead gives a negative wait and is refused as well, while no saved time at all means allowed.
TEST_F(AdsSettingsTest, InterstitialsWaitMoreThan25SecondsAfterTheSavedTime) {
  struct Case {
    const char* name;
    bool reset;
    double now;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"nothing saved", false, 0, true},
      {"saved 25.0 s ago", true, 25.0, false},
      {"saved 25.1 s ago", true, 25.1, true},
      {"saved 10 s in the future (clock set back)", true, -10, false},
  };
  for (const auto& c : cases) {
    // Removes the time saved by the row before, which the first kind of row relies on. The clock
    // then returns to T0 so that ResetTime stamps T0, and only afterwards moves to the row's own
    // moment.
    engine::PlayerPrefs::DeleteAll();
    engine::Clock::SetOverride(T0);
    AdsSettings* ads = LoadLevel();
    ASSERT_NE(ads, nullptr);
    if (c.reset) ads->ResetTime();
    engine::Clock::SetOverride(At(c.now));
    EXPECT_EQ(ads->CanShowInterstitial(), c.allowed) << c.name;
  }
}

// At 60 s nothing is saved, so the answer is yes. A time of 50 s is then saved behind the object's
// back: 10 s have passed, so the answer turns to no. At 75.5 s the wait is 25.5 s and the answer
// is yes again.
TEST_F(AdsSettingsTest, TheSavedTimeIsReadAgainOnEveryQueryAndSurvivesARestart) {
  AdsSettings* ads = LoadLevel();
  engine::Clock::SetOverride(At(60));
  EXPECT_TRUE(ads->CanShowInterstitial());
  // Another scene's policy reset the time after this one was created.
  SaveTime(engine::Clock::ToLocal(At(50)));
  EXPECT_FALSE(ads->CanShowInterstitial());
  // Pins the exact stored text: field names, their order, whole seconds and no zero padding. The
  // expected parts go through ToLocal as well, so the check holds in any time zone.
  EXPECT_EQ(engine::PlayerPrefs::GetString(game::JsonSaveLoad::SavedDataTimeKey),
            [] {
              engine::CalendarTime t = engine::Clock::ToLocal(At(50));
              return "{\"_year\":" + std::to_string(t.year) + ",\"_month\":" + std::to_string(t.month) +
                     ",\"_day\":" + std::to_string(t.day) + ",\"_hour\":" + std::to_string(t.hour) +
                     ",\"_minute\":" + std::to_string(t.minute) + ",\"_second\":" + std::to_string(t.second) + "}";
            }());

  // The ads module is built again before the level loads, as it was in the fixture. No new time is
  // saved after the restart, so a refusal can only come from the stored one.
  fx.Restart();
  StartAdsModule();
  ads = LoadLevel();
  EXPECT_FALSE(ads->CanShowInterstitial());
  engine::Clock::SetOverride(At(75.5));
  EXPECT_TRUE(ads->CanShowInterstitial());
}

// Month 13 and day 40 are well-formed JSON but no calendar date. The policy treats the value like
// no saved time and leaves a line in the log, so a damaged value cannot block interstitials for
// good.
TEST_F(AdsSettingsTest, ASavedDateThatCannotExistDoesNotLockInterstitialsOut) {
  engine::PlayerPrefs::SetString(game::JsonSaveLoad::SavedDataTimeKey,
                                 R"({"_year":2024,"_month":13,"_day":40,"_hour":0,"_minute":0,"_second":0})");
  AdsSettings* ads = LoadLevel();
  EXPECT_TRUE(ads->CanShowInterstitial());
  EXPECT_THAT(fx.logLines(), Contains(HasSubstr("not a valid date")));
}

// A rewarded ad is announced twice: as started when it is requested, and as shown once the source
// reports that the video began. The name in the second message is the one remembered from the
// request.
TEST_F(AdsSettingsTest, AdMomentsAreAnnouncedWithTheirScreenOrOffer) {
  AdsSettings* ads = LoadLevel();
  std::vector<std::string> heard;
  ads->InterstitialStarted.Subscribe([&](const std::string& s) { heard.push_back("interstitial " + s); });
  ads->RewardedStarted.Subscribe([&](const std::string& s) { heard.push_back("started " + s); });
  ads->RewardedShown.Subscribe([&](const std::string& s) { heard.push_back("shown " + s); });

  ads->StartShowInterstitial("Win");
  ads->StartShowRewarded("Revive monster");
  // Casts from the source interface across to the fake; this works only if the manager picked the
  // fake as its rewarded source.
  auto* video = dynamic_cast<FakeAds*>(AdsManager::Rewarded());
  video->RewardedStarts();
  video->RewardedStarts();  // nobody asked for this one
  ads->StartShowRewarded("MultiplyX2");
  // The failure drops the pending MultiplyX2 request, so the start raised next has no name to
  // announce and the list ends with started MultiplyX2.
  video->RewardedFails();
  video->RewardedStarts();
  EXPECT_THAT(heard, ElementsAre("interstitial Win", "started Revive monster", "shown Revive monster",
                                 "started MultiplyX2"));
}

}  // namespace
