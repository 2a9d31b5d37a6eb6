#pragma once
// Writes plugin messages to the platform log. Errors go out as warnings ("ERROR: ")
// so that the logging manager does not take them back in as fatal messages; fatal
// messages go out as errors ("FATAL ERROR: ").
#include <NerrinPlugin/Logging/ILoggingSource.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace NerrinPlugin::Logging {

class ConsoleLoggingSource : public engine::Component, public ILoggingSource {
  ENGINE_TYPE(ConsoleLoggingSource)

 public:
  static constexpr std::string_view ERROR_PREFIX = "ERROR: ";
  static constexpr std::string_view FATAL_PREFIX = "FATAL ERROR: ";

  bool IsCrashReady() const override { return true; }
  void Init() override;
  /// Throws std::out_of_range ("severity") for a value outside LogSeverity.
  void Log(LogSeverity severity, std::string_view message) override;
  void SendLogs(std::function<void()> callback) override;
};

}  // namespace NerrinPlugin::Logging
