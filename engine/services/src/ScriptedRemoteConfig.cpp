/*
 * Serves config values from memory, with a fallback for unknown keys.
 */
#include <engine/services/ScriptedRemoteConfig.h>

namespace engine {

std::string ScriptedRemoteConfig::GetValue(std::string_view key, std::string_view fallback) const {
  auto it = _values.find(key);
  return it != _values.end() ? it->second : std::string(fallback);
}

void ScriptedRemoteConfig::SetValue(std::string key, std::string value) { _values[std::move(key)] = std::move(value); }

void ScriptedRemoteConfig::MarkReady() {
  if (_ready) return;
  // Set before raising, so a handler that calls MarkReady again does not raise the event twice.
  _ready = true;
  ready.Raise();
}

}  // namespace engine
