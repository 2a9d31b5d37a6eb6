#pragma once
// The ads module reports through the plugin's logging manager, never the platform log:
// its errors are ad outcomes, not faults that should end the game.
#include <NerrinPlugin/Logging/LogSeverity.h>

#include <string_view>

namespace NerrinPlugin::Ads::detail {

void Report(Logging::LogSeverity severity, std::string_view message);
inline void ReportMessage(std::string_view message) { Report(Logging::LogSeverity::Message, message); }

}  // namespace NerrinPlugin::Ads::detail
