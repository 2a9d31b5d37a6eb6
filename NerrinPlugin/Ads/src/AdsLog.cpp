/*
 * Passes each message to the logging manager, and drops it when Instance() returns null.
 */
#include "AdsLog.h"

#include <NerrinPlugin/Logging/LoggingManager.h>

namespace NerrinPlugin::Ads::detail {

void Report(Logging::LogSeverity severity, std::string_view message) {
  if (Logging::LoggingManager* logging = Logging::LoggingManager::Instance()) logging->Log(severity, message);
}

}  // namespace NerrinPlugin::Ads::detail
