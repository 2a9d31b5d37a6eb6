/*
 * Records product analytics calls and also keeps the current user properties, so both the history
 * of calls and the resulting state can be read.
 */
#include <engine/services/RecordingProductAnalytics.h>

namespace engine {

void RecordingProductAnalytics::Init(std::string_view apiKey) { Record("Init", {std::string(apiKey)}); }
void RecordingProductAnalytics::SetLogging(bool on) { Record("SetLogging", {on ? "true" : "false"}); }
void RecordingProductAnalytics::LogEvent(std::string_view name, const Params& properties) {
  Record("LogEvent", {std::string(name)}, properties);
}
void RecordingProductAnalytics::SetUserProperty(std::string_view name, int64_t value) {
  Record("SetUserProperty", {std::string(name), std::to_string(value)});
  _userProperties[std::string(name)] = value;
}
void RecordingProductAnalytics::SetUserPropertyOnce(std::string_view name, std::string_view value) {
  Record("SetUserPropertyOnce", {std::string(name), std::string(value)});
  // try_emplace keeps a value that already exists: after SetUserProperty stored 3 under a name,
  // this call leaves the 3. The call is recorded either way.
  _userProperties.try_emplace(std::string(name), std::string(value));
}

}  // namespace engine
