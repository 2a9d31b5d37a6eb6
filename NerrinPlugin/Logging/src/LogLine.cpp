#include <NerrinPlugin/Logging/LogLine.h>

#include <cstdio>

namespace NerrinPlugin::Logging {

std::string FormatLogTime(const engine::CalendarTime& t) {
  // Written by hand rather than through a locale so the text never follows the device's
  // language settings.
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute,
                t.second);
  return buffer;
}

std::string FormatLogLine(LogSeverity severity, std::string_view message) {
  std::string line = FormatLogTime(engine::Clock::LocalNow());
  line += ": ";
  line += SeverityName(severity);
  line += " - ";
  line += message;
  return line;
}

}  // namespace NerrinPlugin::Logging
