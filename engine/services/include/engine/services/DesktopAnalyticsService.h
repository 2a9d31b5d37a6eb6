#pragma once
// Event analytics on desktop: records in the "analytics" outbox (sent to "analytics.endpoint").
// The dependency check succeeds unless "analytics.available" is false.
#include <engine/net/fwd.h>
#include <engine/services/AnalyticsService.h>
#include <engine/services/Settings.h>

#include <memory>
#include <string>

namespace engine {

class Outbox;
namespace services_detail {
class Deferred;
}

class DesktopAnalyticsService : public AnalyticsService {
 public:
  DesktopAnalyticsService(const Settings& settings, HttpClient* http);
  ~DesktopAnalyticsService() override;

  void CheckDependencies(std::function<void(bool available)> done) override;
  void SetUserId(std::string_view id) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void LogEvent(std::string_view name, const Params& params) override;
  void Update(double dt) override;

  Outbox& outbox() { return *_outbox; }

 private:
  bool _available;
  std::unique_ptr<Outbox> _outbox;
  std::unique_ptr<services_detail::Deferred> _deferred;
  std::string _userId;
};

}  // namespace engine
