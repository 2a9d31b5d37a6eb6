#pragma once
// The crash reporter: breadcrumbs and exceptions tied to a player, kept until they reach the
// reporting service.
#include <engine/services/Service.h>

#include <string_view>

namespace engine {

class CrashReporter : public Service {
 public:
  /// Ties later reports to a player (the plugin's device identifier).
  virtual void SetUserId(std::string_view id) = 0;
  /// One line of the trail that leads up to a crash.
  virtual void LogBreadcrumb(std::string_view line) = 0;
  /// A handled exception or fatal message; `stackTrace` is free text.
  virtual void RecordException(std::string_view message, std::string_view stackTrace = {}) = 0;
  /// True when nothing recorded is held only in memory, so the game may end now.
  virtual bool IsCrashReady() const = 0;
};

}  // namespace engine
