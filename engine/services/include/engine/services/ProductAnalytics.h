#pragma once
// Product analytics: the game's own events with properties, and user properties.
#include <engine/services/Params.h>
#include <engine/services/Service.h>

#include <cstdint>
#include <string_view>

namespace engine {

class ProductAnalytics : public Service {
 public:
  /// `apiKey` is a secret from the settings.
  virtual void Init(std::string_view apiKey) = 0;
  /// The client's own log of what it sends.
  virtual void SetLogging(bool on) = 0;
  virtual void LogEvent(std::string_view name, const Params& properties = {}) = 0;
  virtual void SetUserProperty(std::string_view name, int64_t value) = 0;
  /// Only the first value ever set reaches the service's user profile.
  virtual void SetUserPropertyOnce(std::string_view name, std::string_view value) = 0;
};

}  // namespace engine
