#pragma once
// Crash reporting on desktop: every breadcrumb and exception is a record in the "crash" outbox
// (sent to "crash.endpoint" when set). Secrets known to the settings are scrubbed first.
#include <engine/net/fwd.h>
#include <engine/services/CrashReporter.h>
#include <engine/services/Settings.h>

#include <memory>
#include <string>

namespace engine {

class Outbox;

class DesktopCrashReporter : public CrashReporter {
 public:
  DesktopCrashReporter(const Settings& settings, HttpClient* http);
  ~DesktopCrashReporter() override;

  void SetUserId(std::string_view id) override;
  void LogBreadcrumb(std::string_view line) override;
  void RecordException(std::string_view message, std::string_view stackTrace) override;
  /// Every record is on disk before its call returns.
  bool IsCrashReady() const override { return true; }
  void Update(double dt) override;

  Outbox& outbox() { return *_outbox; }

 private:
  Settings _settings;
  std::unique_ptr<Outbox> _outbox;
  std::string _userId;
};

}  // namespace engine
