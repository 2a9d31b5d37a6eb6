/*
 * Turns each message into one platform log call chosen by severity and stores nothing, so a send
 * request finishes at once.
 */
#include <NerrinPlugin/Logging/ConsoleLoggingSource.h>

#include <engine/platform/Log.h>

#include <stdexcept>
#include <string>

namespace NerrinPlugin::Logging {

void ConsoleLoggingSource::Init() { engine::Log::Message("Console logging active"); }

void ConsoleLoggingSource::Log(LogSeverity severity, std::string_view message) {
  switch (severity) {
    case LogSeverity::Message: engine::Log::Message(message); return;
    case LogSeverity::Warning: engine::Log::Warning(message); return;
    case LogSeverity::Error: engine::Log::Warning(std::string(ERROR_PREFIX) + std::string(message)); return;
    case LogSeverity::Fatal: engine::Log::Error(std::string(FATAL_PREFIX) + std::string(message)); return;
  }
  // Reached only by a value cast from outside the enum, such as 7; throwing here ends the
  // manager's fan-out, so sources later in its list miss that message.
  throw std::out_of_range("severity");
}

void ConsoleLoggingSource::SendLogs(std::function<void()> callback) {
  if (callback) callback();
}

}  // namespace NerrinPlugin::Logging

using NerrinPlugin::Logging::ConsoleLoggingSource;
ENGINE_REGISTER_COMPONENT(ConsoleLoggingSource)
