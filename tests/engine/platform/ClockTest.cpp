/*
 * Checks the conversion between time points and calendar fields in both directions, and the
 * override that stands in for the running clock. The override is process-wide, so the test that
 * sets it also clears it.
 */
#include <engine/platform/Clock.h>
#include <gtest/gtest.h>

#include <chrono>

using namespace engine;
using namespace std::chrono;

TEST(Clock, UtcCalendarConversionsRoundTrip) {
  struct Case {
    int64_t unixMs;
    CalendarTime utc;
  } cases[] = {
      {0, {1970, 1, 1, 0, 0, 0, 0}},
      {-1, {1969, 12, 31, 23, 59, 59, 999}},  // before 1970 the millisecond must not borrow the wrong way
      {1709658489750, {2024, 3, 5, 17, 8, 9, 750}},
      {1709164800000, {2024, 2, 29, 0, 0, 0, 0}},
      {4102444799999, {2099, 12, 31, 23, 59, 59, 999}},
  };
  for (auto& c : cases) {
    Clock::TimePoint t{milliseconds(c.unixMs)};
    EXPECT_EQ(Clock::ToUtc(t), c.utc) << c.unixMs;
    EXPECT_EQ(Clock::FromUtc(c.utc), t) << c.unixMs;
  }
}

TEST(Clock, AnOverrideFreezesEveryReading) {
  auto fixed = Clock::FromUtc({2024, 3, 5, 17, 8, 9, 750});
  Clock::SetOverride(fixed);
  EXPECT_EQ(Clock::Now(), fixed);
  EXPECT_EQ(Clock::UtcNow(), (CalendarTime{2024, 3, 5, 17, 8, 9, 750}));
  // 5 March lies clear of the usual daylight-saving changes, so local time maps back to a single
  // instant.
  EXPECT_EQ(Clock::FromLocal(Clock::LocalNow()), fixed);

  Clock::SetOverride(std::nullopt);
  auto real = system_clock::now();
  // The slack covers the time that passes between the two readings.
  EXPECT_LT(abs(duration_cast<seconds>(Clock::Now() - real).count()), 5);
}
