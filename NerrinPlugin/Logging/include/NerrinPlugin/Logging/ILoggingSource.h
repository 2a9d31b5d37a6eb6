#pragma once
// One output of the logging manager (console, crash reporter, local file).
#include <NerrinPlugin/Logging/LogSeverity.h>

#include <functional>
#include <string_view>

namespace NerrinPlugin::Logging {

class ILoggingSource {
 public:
  virtual ~ILoggingSource() = default;
  /// True when the source has nothing left to secure before the game may end.
  virtual bool IsCrashReady() const = 0;
  virtual void Init() = 0;
  virtual void Log(LogSeverity severity, std::string_view message) = 0;
  /// Pushes stored logs somewhere; `callback` (may be empty) runs once when finished,
  /// whatever the outcome.
  virtual void SendLogs(std::function<void()> callback) = 0;
};

}  // namespace NerrinPlugin::Logging
