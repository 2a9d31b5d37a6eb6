#pragma once
// Test backend: remembers every call and keeps the user profile as the service would
// (a once-property keeps its first value).
#include <engine/services/CallRecorder.h>
#include <engine/services/ProductAnalytics.h>

#include <map>
#include <string>

namespace engine {

class RecordingProductAnalytics : public ProductAnalytics, public CallRecorder {
 public:
  void Init(std::string_view apiKey) override;
  void SetLogging(bool on) override;
  void LogEvent(std::string_view name, const Params& properties) override;
  void SetUserProperty(std::string_view name, int64_t value) override;
  void SetUserPropertyOnce(std::string_view name, std::string_view value) override;

  const std::map<std::string, ParamValue, std::less<>>& userProperties() const { return _userProperties; }

 private:
  std::map<std::string, ParamValue, std::less<>> _userProperties;
};

}  // namespace engine
