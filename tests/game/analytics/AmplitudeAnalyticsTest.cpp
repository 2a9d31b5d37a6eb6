/*
 * Drives the analytics component by calling its handlers directly and reads back what reached a
 * recording service. Time comes from an overridden clock, so each duration and day count is exact.
 * The component also keeps state in PlayerPrefs (the registration day and the session number),
 * which the tests both check and write to stand for earlier runs. Calls build on each other within
 * a test, so their order matters.
 */
#include <engine/core/GameObject.h>
#include <engine/platform/Clock.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/services/RecordingProductAnalytics.h>
#include <engine/services/Services.h>
#include <game/analytics/AmplitudeAnalytics.h>

#include <gtest/gtest.h>

#include "testkit/WorldFixture.h"

namespace game {
namespace {

using engine::Clock;

class AmplitudeTest : public ::testing::Test {
 protected:
  // The recording service and the clock are in place before the component is created, so nothing
  // it does can reach another service or the real time.
  AmplitudeTest() : product(engine::Services::Install(std::make_unique<engine::RecordingProductAnalytics>())) {
    SetDay(2026, 12, 20, 9);
    amplitude = engine::GameObject::Create("Analytics")->AddComponent<AmplitudeAnalytics>();
  }
  // Clock override and services are global, so they are put back for the next test. This body runs
  // before the members are destroyed, while the world still exists.
  ~AmplitudeTest() override {
    Clock::SetOverride(std::nullopt);
    engine::Services::Reset();
  }
  void SetDay(int y, int m, int d, int hour, int minute = 0, int second = 0) {
    Clock::SetOverride(Clock::FromLocal({y, m, d, hour, minute, second, 0}));
  }
  const engine::ServiceCall* LastEvent() const { return product.Last("LogEvent"); }
  // Looks only at the newest event, so at least one must have been logged before the call.
  engine::ParamValue Prop(const std::string& name) const {
    for (const auto& [k, v] : LastEvent()->params)
      if (k == name) return v;
    // A missing property gives this text instead of a crash, so the comparison fails with a
    // readable value.
    return std::string("<absent>");
  }

  // Declared first so that the world exists when the constructor's body creates the object.
  testkit::WorldFixture fx;
  engine::RecordingProductAnalytics& product;
  AmplitudeAnalytics* amplitude = nullptr;
};

TEST_F(AmplitudeTest, TheFirstStartRegistersTheDayAndLaterStartsCountDaysAndSessions) {
  amplitude->GameStart();
  EXPECT_EQ(LastEvent()->args, (std::vector<std::string>{"game_start"}));
  EXPECT_EQ(Prop("count"), engine::ParamValue(int64_t{1}));
  // The two stored texts differ in order: RegDay is day/month/year with two digits, RegDayFull is
  // month/day/year with the time cut to midnight, although the clock says 9:00.
  EXPECT_EQ(engine::PlayerPrefs::GetString("RegDay"), "20/12/26");
  EXPECT_EQ(engine::PlayerPrefs::GetString("RegDayFull"), "12/20/2026 00:00:00");
  EXPECT_EQ(product.userProperties().at("reg_day"), engine::ParamValue(std::string("20/12/26")));
  EXPECT_EQ(product.userProperties().at("days_in_game"), engine::ParamValue(int64_t{0}));
  EXPECT_EQ(product.userProperties().at("last_level"), engine::ParamValue(int64_t{1}));

  // Three days later, still on level 1: the registration day is written again (the service
  // keeps its first "reg_day"), so no days have passed; the sessions move on.
  engine::PlayerPrefs::SetString("RegDayFull", "12/20/2026 00:00:00");
  // A minute before midnight, so that the DaysSince check below shows whole days being counted: 3
  // days, 23 hours and 59 minutes give 3, not 4.
  SetDay(2026, 12, 23, 23, 59);
  // The stored number is raised before it is reported, so 4 becomes 5 in both the event and the
  // user property.
  engine::PlayerPrefs::SetInt("SessionID", 4);
  amplitude->GameStart();
  EXPECT_EQ(Prop("count"), engine::ParamValue(int64_t{5}));
  EXPECT_EQ(product.userProperties().at("session_count"), engine::ParamValue(int64_t{5}));
  EXPECT_EQ(product.userProperties().at("days_in_game"), engine::ParamValue(int64_t{0}));
  EXPECT_EQ(product.Last("SetUserPropertyOnce")->args, (std::vector<std::string>{"reg_day", "23/12/26"}));
  EXPECT_EQ(AmplitudeAnalytics::DaysSince("12/20/2026 00:00:00", Clock::LocalNow()), 3);

  // A day text that no longer reads counts as 0 days and the start goes on.
  engine::PlayerPrefs::SetString("RegDayFull", "20.12.2026");
  // An unreadable text gives nullopt rather than 0, so a caller can tell it from a registration
  // today.
  EXPECT_EQ(AmplitudeAnalytics::DaysSince("20.12.2026", Clock::LocalNow()), std::nullopt);
  // Crosses the year's end: 11 days to 31 December and 2 more make 13.
  EXPECT_EQ(AmplitudeAnalytics::DaysSince("12/20/2026 00:00:00", {2027, 1, 2}), 13);
}

TEST_F(AmplitudeTest, LevelTimesAreWholeSecondsAndAWinReportsTheTimeKeptAtTheFightsEnd) {
  amplitude->OnLevelStarted();
  EXPECT_EQ(LastEvent()->args[0], "level_start");
  // From 9:00:00 to 9:01:15 is 75 s; taking the seconds field alone would give 15.
  SetDay(2026, 12, 20, 9, 1, 15);
  amplitude->OnLevelLost();
  EXPECT_EQ(LastEvent()->args[0], "fail");
  EXPECT_EQ(Prop("time_spent"), engine::ParamValue(int64_t{75})) << "minutes count too";

  SetDay(2026, 12, 20, 10);
  amplitude->OnLevelStarted();
  SetDay(2026, 12, 20, 10, 0, 42);
  // The time is fixed here at 42 s, and the 8 s until the win menu must not be added.
  amplitude->OnFightWon();
  SetDay(2026, 12, 20, 10, 0, 50);  // the win menu comes later
  amplitude->OnLevelWon();
  EXPECT_EQ(LastEvent()->args[0], "level_complete");
  EXPECT_EQ(Prop("time_spent"), engine::ParamValue(int64_t{42}));

  // A win whose LevelWon comes before FightWon reports the time at once.
  SetDay(2026, 12, 20, 11);
  // A new start also has to drop the 42 s kept from the last fight, or the win below would report
  // 42 instead of 30.
  amplitude->OnLevelStarted();
  SetDay(2026, 12, 20, 11, 0, 30);
  amplitude->OnLevelWon();
  EXPECT_EQ(Prop("time_spent"), engine::ParamValue(int64_t{30}));

  amplitude->OnMainRoadComplete();
  EXPECT_EQ(LastEvent()->args[0], "Compleat_Stage_Level_1");
  amplitude->OnUpgradeTap("Upgrade Force", 3);
  EXPECT_EQ(Prop("name_upgrade"), engine::ParamValue(std::string("Upgrade Force")));
  EXPECT_EQ(Prop("level_upgrade"), engine::ParamValue(int64_t{3}));
  amplitude->OnRateUsShow();
  EXPECT_EQ(Prop("result"), engine::ParamValue(true));
}

}  // namespace
}  // namespace game
