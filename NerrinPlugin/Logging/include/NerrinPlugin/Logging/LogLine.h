#pragma once
// The line the crash-reporter and file outputs write: "{time}: {severity} - {message}",
// the time as local time in the invariant general form "12/18/2026 01:23:45".
#include <NerrinPlugin/Logging/LogSeverity.h>
#include <engine/platform/Clock.h>

#include <string>
#include <string_view>

namespace NerrinPlugin::Logging {

/// "MM/dd/yyyy HH:mm:ss", 24-hour, whatever the device's language.
std::string FormatLogTime(const engine::CalendarTime& time);
/// One line (without line break) stamped with the clock's local time now.
std::string FormatLogLine(LogSeverity severity, std::string_view message);

}  // namespace NerrinPlugin::Logging
