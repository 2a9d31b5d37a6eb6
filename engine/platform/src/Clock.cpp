/*
 * Reads the system clock or a fixed override, and converts between time points and calendar fields
 * in UTC or local time. Now() is the single source for UtcNow and LocalNow, so an override reaches
 * both. Conversions go through the C time functions, which know whole seconds only, so
 * milliseconds are split off and added back by hand.
 */
#include <engine/platform/Clock.h>

#include <atomic>
#include <ctime>
#include <limits>

namespace engine {
namespace {

using namespace std::chrono;

// Stored as a count so the override can be read from any thread without a lock.
using Rep = system_clock::duration::rep;
// The smallest count marks "no override", so that one instant cannot itself be set as an override.
constexpr Rep kNoOverride = std::numeric_limits<Rep>::min();
std::atomic<Rep> gOverride{kNoOverride};

CalendarTime FromTm(const std::tm& tm, int millisecond) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millisecond};
}

std::tm ToTm(const CalendarTime& c) {
  std::tm tm{};
  tm.tm_year = c.year - 1900;
  tm.tm_mon = c.month - 1;
  tm.tm_mday = c.day;
  tm.tm_hour = c.hour;
  tm.tm_min = c.minute;
  tm.tm_sec = c.second;
  // A negative value makes mktime work out from the time zone rules whether daylight saving
  // applies.
  tm.tm_isdst = -1;
  return tm;
}

// time_t drops the sub-second part; floor keeps instants before 1970 on the right second.
std::pair<std::time_t, int> Split(Clock::TimePoint t) {
  auto ms = floor<milliseconds>(t).time_since_epoch().count();
  // Rounds towards minus infinity so the remainder stays in 0..999: -1500 ms gives -((1500 + 999)
  // / 1000) = -2 s and 500 ms.
  auto secs = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  return {static_cast<std::time_t>(secs), static_cast<int>(ms - secs * 1000)};
}

}  // namespace

Clock::TimePoint Clock::Now() {
  Rep o = gOverride.load(std::memory_order_relaxed);
  if (o != kNoOverride) return TimePoint(system_clock::duration(o));
  return system_clock::now();
}

CalendarTime Clock::UtcNow() { return ToUtc(Now()); }
CalendarTime Clock::LocalNow() { return ToLocal(Now()); }

CalendarTime Clock::ToUtc(TimePoint t) {
  auto [secs, ms] = Split(t);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  return FromTm(tm, ms);
}

CalendarTime Clock::ToLocal(TimePoint t) {
  auto [secs, ms] = Split(t);
  std::tm tm{};
  localtime_r(&secs, &tm);
  return FromTm(tm, ms);
}

Clock::TimePoint Clock::FromUtc(const CalendarTime& c) {
  // timegm may normalise the fields it is given, so it works on a local copy.
  std::tm tm = ToTm(c);
  return system_clock::from_time_t(timegm(&tm)) + milliseconds(c.millisecond);
}

Clock::TimePoint Clock::FromLocal(const CalendarTime& c) {
  std::tm tm = ToTm(c);
  return system_clock::from_time_t(std::mktime(&tm)) + milliseconds(c.millisecond);
}

void Clock::SetOverride(std::optional<TimePoint> t) {
  gOverride.store(t ? t->time_since_epoch().count() : kNoOverride);
}

}  // namespace engine
