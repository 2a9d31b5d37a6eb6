#pragma once
// Leaves a breadcrumb trail in the crash reporter, one line per message at or above
// the editor's minimal severity, tied to the plugin's device id.
#include <NerrinPlugin/Logging/ILoggingSource.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace NerrinPlugin::Logging {

class CrashlyticsLoggingSource : public engine::Component, public ILoggingSource {
  ENGINE_TYPE(CrashlyticsLoggingSource)

 public:
  void Fields(engine::FieldVisitor& f) override;

  /// Ready when the crash reporter holds nothing in memory only.
  bool IsCrashReady() const override;
  void Init() override;
  void Log(LogSeverity severity, std::string_view message) override;
  /// The crash reporter uploads by itself: the callback runs at once.
  void SendLogs(std::function<void()> callback) override;

  void SetMinimalSeverity(LogSeverity severity) { _minimalSeverity = severity; }

 private:
  LogSeverity _minimalSeverity = LogSeverity::Message;
};

}  // namespace NerrinPlugin::Logging
