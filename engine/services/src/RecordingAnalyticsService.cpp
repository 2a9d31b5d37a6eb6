/*
 * Notes analytics calls as records and holds the dependency-check callbacks until
 * FinishDependencyCheck answers all waiting ones with one result.
 */
#include <engine/services/RecordingAnalyticsService.h>

namespace engine {

void RecordingAnalyticsService::CheckDependencies(std::function<void(bool available)> done) {
  Record("CheckDependencies");
  _checks.push_back(std::move(done));
}
void RecordingAnalyticsService::SetUserId(std::string_view id) { Record("SetUserId", {std::string(id)}); }
void RecordingAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
  Record("SetUserProperty", {std::string(name), std::string(value)});
}
void RecordingAnalyticsService::LogEvent(std::string_view name, const Params& params) {
  Record("LogEvent", {std::string(name)}, params);
}

bool RecordingAnalyticsService::FinishDependencyCheck(bool available) {
  // The list is moved out first, so a callback may call CheckDependencies again and its new entry
  // waits for the next finish. A null callback is skipped but still counts towards the true
  // result.
  auto checks = std::move(_checks);
  _checks.clear();
  for (auto& c : checks)
    if (c) c(available);
  return !checks.empty();
}

}  // namespace engine
