#include "XPromoLog.h"

#include <NerrinPlugin/Logging/LoggingManager.h>
#include <engine/platform/Log.h>

namespace NerrinPlugin::XPromo::detail {

void Report(Logging::LogSeverity severity, const std::string& message) {
  // The module starts when it is created, before the logging manager has its sources:
  // until then its lines go to the platform log rather than nowhere.
  Logging::LoggingManager* logging = Logging::LoggingManager::Existing();
  if (logging && !logging->sources().empty()) {
    logging->Log(severity, message);
    return;
  }
  switch (severity) {
    case Logging::LogSeverity::Message: engine::Log::Message(message); break;
    case Logging::LogSeverity::Warning: engine::Log::Warning(message); break;
    default: engine::Log::Error(message); break;
  }
}

}  // namespace NerrinPlugin::XPromo::detail
