#pragma once
// Test backend: remembers every call; tests say whether it is crash-ready.
#include <engine/services/CallRecorder.h>
#include <engine/services/CrashReporter.h>

namespace engine {

class RecordingCrashReporter : public CrashReporter, public CallRecorder {
 public:
  void SetUserId(std::string_view id) override;
  void LogBreadcrumb(std::string_view line) override;
  void RecordException(std::string_view message, std::string_view stackTrace) override;
  bool IsCrashReady() const override { return crashReady; }

  bool crashReady = true;
};

}  // namespace engine
