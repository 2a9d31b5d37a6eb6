#pragma once
// Test backend: values and the moment they are ready are the test's to set.
#include <engine/services/RemoteConfig.h>

#include <map>
#include <string>

namespace engine {

class ScriptedRemoteConfig : public RemoteConfig {
 public:
  std::string GetValue(std::string_view key, std::string_view fallback) const override;
  bool isReady() const override { return _ready; }

  void SetValue(std::string key, std::string value);
  /// Raises `ready` the first time.
  void MarkReady();

 private:
  std::map<std::string, std::string, std::less<>> _values;
  bool _ready = false;
};

}  // namespace engine
