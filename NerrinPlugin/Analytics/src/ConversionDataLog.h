#pragma once
// The attribution SDK's conversion notifications, written to its own debug log: the
// plugin does nothing else with them, but a developer debugging attribution sees them.
#include <engine/services/Callbacks.h>

#include <array>
#include <string>

namespace engine {
class AttributionService;
}

namespace NerrinPlugin::Analytics::detail {

class ConversionDataLog {
 public:
  static constexpr const char* ConversionDataTag = "didReceiveConversionData";
  static constexpr const char* ConversionDataErrorTag = "didReceiveConversionDataWithError";
  static constexpr const char* AppOpenAttributionTag = "onAppOpenAttribution";
  static constexpr const char* AppOpenAttributionFailureTag = "onAppOpenAttributionFailure";

  ConversionDataLog() = default;
  ConversionDataLog(const ConversionDataLog&) = delete;
  ConversionDataLog& operator=(const ConversionDataLog&) = delete;
  ~ConversionDataLog() { Unsubscribe(); }

  /// Listens to the installed attribution service (once, however often it is called).
  void Subscribe();
  void Unsubscribe();

 private:
  engine::AttributionService* _service = nullptr;
  std::array<engine::Callbacks<const std::string&>::Token, 4> _tokens{};
};

}  // namespace NerrinPlugin::Analytics::detail
