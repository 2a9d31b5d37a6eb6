/*
 * Maps severities to fixed names; the views point at string literals, so they stay valid for the
 * whole run.
 */
#include <NerrinPlugin/Logging/LogSeverity.h>

namespace NerrinPlugin::Logging {

std::string_view SeverityName(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Message: return "Message";
    case LogSeverity::Warning: return "Warning";
    case LogSeverity::Error: return "Error";
    case LogSeverity::Fatal: return "Fatal";
  }
  return "Unknown";
}

}  // namespace NerrinPlugin::Logging
