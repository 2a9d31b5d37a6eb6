#pragma once
// Event analytics: named events with typed parameters, a user id and user properties.
#include <engine/services/Params.h>
#include <engine/services/Service.h>

#include <functional>
#include <string_view>

namespace engine {

class AnalyticsService : public Service {
 public:
  /// Names the service gives a meaning of its own (promotion views and clicks, purchases, levels).
  static constexpr std::string_view EventViewPromotion = "view_promotion";
  static constexpr std::string_view EventSelectPromotion = "select_promotion";
  static constexpr std::string_view EventPurchase = "purchase";
  static constexpr std::string_view EventLevelStart = "level_start";

  /// Finds out whether the service can run here; `done(available)` runs later, on the main thread.
  virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
  virtual void SetUserId(std::string_view id) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  /// Parameters keep their order and their type (text, 64-bit integer, double).
  virtual void LogEvent(std::string_view name, const Params& params = {}) = 0;
};

}  // namespace engine
