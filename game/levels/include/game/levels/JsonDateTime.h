#pragma once
// A date and time carried in JSON as one integer: a UTC file time, in
// 100-nanosecond intervals since 1601-01-01 00:00:00.
#include <engine/platform/Clock.h>

#include <cstdint>

namespace game {

struct JsonDateTime {
  int64_t value = 0;

  /// Reads `dateTime` as UTC. Writes "Converted to JDT" to the log.
  static JsonDateTime FromDateTime(const engine::CalendarTime& dateTime);
  /// The UTC date and time, to the millisecond. Writes "Converted to time" to the log.
  engine::CalendarTime ToDateTime() const;
};

}  // namespace game
