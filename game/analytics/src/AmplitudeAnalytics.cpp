/*
 * Turns the game's moments into product events sent through the shared product analytics service.
 * The public hooks end in FireEvent, which first refreshes the wallet and level properties and
 * then logs; OnFightWon alone sends nothing and only keeps a time for OnLevelWon. OnCreated must
 * run first, as it starts the service and fetches the level that the later events read. The
 * registration day and the start count live in PlayerPrefs, so they carry over from one start to
 * the next.
 */
#include <game/analytics/AmplitudeAnalytics.h>

#include <engine/core/Fields.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/services/ProductAnalytics.h>
#include <engine/services/Services.h>
#include <engine/services/Settings.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyInitializer.h>
#include <game/levels/Level.h>
#include <game/levels/LevelInitializer.h>

#include <chrono>
#include <cstdio>

namespace game {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int y, int m, int d) {
  // Counts the year from March, so January and February belong to the year before and the leap day
  // falls last. 1970-01-01 becomes year 1969 with era 4, yoe 369, doy 306 and doe 135080, and 4 *
  // 146097 + 135080 - 719468 gives 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

engine::ProductAnalytics& Amplitude() { return engine::Services::productAnalytics(); }

}  // namespace

void AmplitudeAnalytics::Fields(engine::FieldVisitor& f) {
  f("_levelInitializer", _levelInitializer)("_moneyInitializer", _moneyInitializer);
}

void AmplitudeAnalytics::OnCreated() {
  Amplitude().SetLogging(true);
  Amplitude().Init(engine::Settings::LoadDefault().GetString(ApiKeySetting));
  // The level object is kept, not its number, so each event reads the number as it stands then.
  if (LevelInitializer* levels = _levelInitializer.get()) _level = levels->Initialize();
}

int AmplitudeAnalytics::LevelNumber() const { return _level ? _level->number() : 1; }

std::string AmplitudeAnalytics::RegDayText(const engine::CalendarTime& day) {
  char text[16];
  // 5 March 2024 gives "05/03/24": day first here, but month first in RegDayFullText.
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", day.day, day.month, day.year % 100);
  return text;
}

std::string AmplitudeAnalytics::RegDayFullText(const engine::CalendarTime& day) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d 00:00:00", day.month, day.day, day.year);
  return text;
}

std::optional<int> AmplitudeAnalytics::DaysSince(const std::string& regDayFull, const engine::CalendarTime& today) {
  int month = 0, day = 0, year = 0, consumed = 0;
  // %n is not counted in sscanf's result, hence 3 fields. Requiring 10 characters consumed insists
  // on the padded form: "03/05/2024" passes, "3/5/2024" stops at 8 and gives nullopt. Text after
  // the date, such as the time, is ignored.
  if (std::sscanf(regDayFull.c_str(), "%2d/%2d/%4d%n", &month, &day, &year, &consumed) != 3 || consumed != 10 ||
      month < 1 || month > 12 || day < 1 || day > 31)
    return std::nullopt;
  return static_cast<int>(DaysFromCivil(today.year, today.month, today.day) - DaysFromCivil(year, month, day));
}

void AmplitudeAnalytics::GameStart() {
  const engine::CalendarTime today = engine::Clock::LocalNow();
  // The level number decides this, not whether a day is already stored, so another start at level
  // 1 writes the day again.
  if (LevelNumber() == 1) {
    engine::PlayerPrefs::SetString(SavedRegDay, RegDayText(today));
    engine::PlayerPrefs::SetString(SavedRegDayFull, RegDayFullText(today));
    Amplitude().SetUserPropertyOnce("reg_day", engine::PlayerPrefs::GetString(SavedRegDay));
  }
  // Raised before SetBasicProperty and the event, which both read the count back from the store;
  // the very first start reports 1.
  engine::PlayerPrefs::SetInt(SavedSessionId, engine::PlayerPrefs::GetInt(SavedSessionId, 0) + 1);
  engine::PlayerPrefs::Save();
  SetBasicProperty();
  FireEvent("game_start", {{"count", int64_t{engine::PlayerPrefs::GetInt(SavedSessionId, 0)}}});
}

void AmplitudeAnalytics::SetBasicProperty() {
  Amplitude().SetUserProperty("session_count", engine::PlayerPrefs::GetInt(SavedSessionId, 0));
  const engine::CalendarTime today = engine::Clock::LocalNow();
  // With no stored day the fallback is today's own text, which makes days_in_game 0.
  const std::string full = engine::PlayerPrefs::GetString(SavedRegDayFull, RegDayFullText(today));
  // A date that no longer reads (the device's format changed) counts as today.
  Amplitude().SetUserProperty("days_in_game", DaysSince(full, today).value_or(0));
}

void AmplitudeAnalytics::SettingUserProperties() {
  // Without a wallet initializer the balance is reported as 0.
  int soft = 0;
  if (MoneyInitializer* money = _moneyInitializer.get()) soft = money->Initialize()->Value();
  Amplitude().SetUserProperty("current_soft", soft);
  Amplitude().SetUserProperty("last_level", LevelNumber());
}

void AmplitudeAnalytics::FireEvent(const std::string& eventName, const engine::Params& eventProps) {
  // Properties go first, so the event is logged after the balance and level that belong to it.
  SettingUserProperties();
  Amplitude().LogEvent(eventName, eventProps);
}

int AmplitudeAnalytics::GetTimeSpent() const {
  // Truncates to whole seconds, 59.9 giving 59. The result means something only after
  // OnLevelStarted has set the start time.
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::Now() - _startLevelTime).count());
}

void AmplitudeAnalytics::InterstitialStarted(const std::string& screen) {
  FireEvent("interstitial_start", {{"screen", screen}});
}
void AmplitudeAnalytics::OnRewardedShown(const std::string& placement) {
  FireEvent("rewarded_shown", {{"placement", placement}});
}
void AmplitudeAnalytics::OnRewardedStarted(const std::string& placement) {
  FireEvent("rewarded_start", {{"placement", placement}});
}
void AmplitudeAnalytics::OnUpgradeTap(const std::string& placement, int levelUpgrade) {
  FireEvent("upgrade", {{"name_upgrade", placement}, {"level_upgrade", int64_t{levelUpgrade}}});
}
void AmplitudeAnalytics::OnSpentCurrency(int numberSoft) { FireEvent("soft_spent", {{"count", int64_t{numberSoft}}}); }
void AmplitudeAnalytics::OnRateUsShow() { FireEvent("rate_us_show", {{"result", true}}); }

void AmplitudeAnalytics::OnLevelStarted() {
  _startLevelTime = engine::Clock::Now();
  // Drops the time kept from the previous level, which OnLevelWon would otherwise report for this
  // one.
  _timeKept = false;
  FireEvent("level_start", {{"level", int64_t{LevelNumber()}}});
}

void AmplitudeAnalytics::OnLevelLost() {
  FireEvent("fail", {{"level", int64_t{LevelNumber()}}, {"time_spent", int64_t{GetTimeSpent()}}});
}

void AmplitudeAnalytics::OnFightWon() {
  // Freezes the time at the end of the fight, so what follows is not counted: a fight won at 42 s
  // and a level won at 50 s report 42.
  _timeSpent = GetTimeSpent();
  _timeKept = true;
}

void AmplitudeAnalytics::OnLevelWon() {
  FireEvent("level_complete", {{"level", int64_t{LevelNumber()}},
                               // The end-of-level canvas reports the win from inside FightWon, so
                               // LevelWon may come first: then the time is taken now.
                               {"time_spent", int64_t{_timeKept ? _timeSpent : GetTimeSpent()}},
                               {"number_collisions", int64_t{_level ? _level->numberOfCollisions() : 0}},
                               {"multiplier", int64_t{_level ? _level->multiplier() : 0}}});
}

void AmplitudeAnalytics::OnMenuShown() { FireEvent("main_menu"); }

// The level is part of the event name, not a property: level 5 sends "Compleat_Stage_Level_5".
void AmplitudeAnalytics::OnMainRoadComplete() { FireEvent("Compleat_Stage_Level_" + std::to_string(LevelNumber())); }

}  // namespace game

using game::AmplitudeAnalytics;
ENGINE_REGISTER_COMPONENT(AmplitudeAnalytics)
