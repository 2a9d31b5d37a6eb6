/*
 * Converts between calendar fields and a single count of 100-nanosecond ticks since 1601-01-01. No
 * time zone is applied in either direction.
 */
#include <engine/platform/Log.h>
#include <game/levels/JsonDateTime.h>

#include <chrono>

namespace game {
namespace {

using namespace std::chrono;
using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;

// 1601-01-01 in days relative to the 1970 epoch.
constexpr sys_days FileTimeEpoch = sys_days{year{1601} / January / 1};

}  // namespace

JsonDateTime JsonDateTime::FromDateTime(const engine::CalendarTime& t) {
  const sys_days day = sys_days{year{t.year} / month{static_cast<unsigned>(t.month)} / t.day};
  const auto instant = day + hours{t.hour} + minutes{t.minute} + seconds{t.second} + milliseconds{t.millisecond};
  engine::Log::Message("Converted to JDT");
  // One second is 10,000,000 ticks, so 1601-01-02 00:00:01 becomes 864,010,000,000. Earlier dates
  // give negative counts.
  return {duration_cast<Ticks>(instant - FileTimeEpoch).count()};
}

engine::CalendarTime JsonDateTime::ToDateTime() const {
  const auto instant = FileTimeEpoch + Ticks{value};
  // floor rounds towards the past, so the remainder is a time of day from 0 up to 24 hours even
  // for dates before 1970, where truncation would pick the following day.
  const sys_days day = floor<days>(instant);
  const year_month_day ymd{day};
  // Ticks finer than a millisecond are dropped here.
  hh_mm_ss<milliseconds> hms{floor<milliseconds>(instant - day)};
  engine::Log::Message("Converted to time");
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(hms.hours().count()),
          static_cast<int>(hms.minutes().count()),
          static_cast<int>(hms.seconds().count()),
          static_cast<int>(hms.subseconds().count())};
}

}  // namespace game
