#pragma once
// Test backend: remembers every call; the test ends the dependency check when it wants.
#include <engine/services/AnalyticsService.h>
#include <engine/services/CallRecorder.h>

#include <vector>

namespace engine {

class RecordingAnalyticsService : public AnalyticsService, public CallRecorder {
 public:
  void CheckDependencies(std::function<void(bool available)> done) override;
  void SetUserId(std::string_view id) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void LogEvent(std::string_view name, const Params& params) override;

  /// Answers every waiting dependency check; false when none waits.
  bool FinishDependencyCheck(bool available);

 private:
  std::vector<std::function<void(bool)>> _checks;
};

}  // namespace engine
