#pragma once
// The one place that reads the wall clock, so tests can fake dates.
#include <chrono>
#include <optional>

namespace engine {

/// A broken-down calendar date and time; month 1-12, day 1-31.
struct CalendarTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  friend constexpr bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  /// The current instant (the override when one is set).
  static TimePoint Now();
  /// The current instant broken down in UTC.
  static CalendarTime UtcNow();
  /// The current instant broken down in the machine's time zone.
  static CalendarTime LocalNow();

  static CalendarTime ToUtc(TimePoint t);
  static CalendarTime ToLocal(TimePoint t);
  static TimePoint FromUtc(const CalendarTime& c);
  /// A local time that falls in a daylight-saving gap or overlap resolves as the C library does.
  static TimePoint FromLocal(const CalendarTime& c);

  /// Tests freeze the clock at a fixed instant; nullopt returns to the real clock.
  static void SetOverride(std::optional<TimePoint> t);
};

}  // namespace engine
