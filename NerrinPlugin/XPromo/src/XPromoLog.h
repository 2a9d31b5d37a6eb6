#pragma once
// Private to the module: its log lines go through the plugin's logging manager when there is
// one (so they reach the log file and the crash reports), else to the platform log.
#include <NerrinPlugin/Logging/LogSeverity.h>

#include <string>

namespace NerrinPlugin::XPromo::detail {

void Report(Logging::LogSeverity severity, const std::string& message);
inline void ReportMessage(const std::string& message) { Report(Logging::LogSeverity::Message, message); }

}  // namespace NerrinPlugin::XPromo::detail
