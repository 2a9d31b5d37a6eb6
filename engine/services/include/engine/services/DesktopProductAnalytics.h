#pragma once
// Product analytics on desktop: events and user-property changes are records in the "product"
// outbox (sent to "product.endpoint" with the API key as bearer token). With logging on, each
// event is also a line in the platform log.
#include <engine/net/fwd.h>
#include <engine/services/ProductAnalytics.h>
#include <engine/services/Settings.h>

#include <memory>

namespace engine {

class Outbox;

class DesktopProductAnalytics : public ProductAnalytics {
 public:
  DesktopProductAnalytics(const Settings& settings, HttpClient* http);
  ~DesktopProductAnalytics() override;

  void Init(std::string_view apiKey) override;
  void SetLogging(bool on) override { _logging = on; }
  void LogEvent(std::string_view name, const Params& properties) override;
  void SetUserProperty(std::string_view name, int64_t value) override;
  void SetUserPropertyOnce(std::string_view name, std::string_view value) override;
  void Update(double dt) override;

  Outbox& outbox() { return *_outbox; }

 private:
  std::unique_ptr<Outbox> _outbox;
  bool _logging = false;
};

}  // namespace engine
