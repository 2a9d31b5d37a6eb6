#pragma once
// How serious a plugin message is. Sources compare severities numerically.
#include <string_view>

namespace NerrinPlugin::Logging {

enum class LogSeverity { Message = 0, Warning = 1, Error = 2, Fatal = 3 };

/// "Message", "Warning", "Error" or "Fatal"; "Unknown" for any other value.
std::string_view SeverityName(LogSeverity severity);

}  // namespace NerrinPlugin::Logging
