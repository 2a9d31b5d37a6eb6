/*
 * Writes four kinds of attribution notification to the service's debug log, each under its own
 * tag. The object remembers which service it joined, so it can leave that one or forget it once
 * replaced.
 */
#include "ConversionDataLog.h"

#include <engine/services/AttributionService.h>
#include <engine/services/Services.h>

namespace NerrinPlugin::Analytics::detail {

void ConversionDataLog::Subscribe() {
  engine::AttributionService* service = &engine::Services::attribution();
  if (_service == service) return;
  // A service remembered at this point is not the current one, so this only forgets it.
  Unsubscribe();
  _service = service;
  // Keeping the bare tag pointer is fine because the tags are string literals.
  auto writer = [service](const char* tag) {
    return [service, tag](const std::string& text) { service->DebugLog(tag, text); };
  };
  // The token order must match the indexes used in Unsubscribe.
  _tokens = {service->conversionDataReceived.Subscribe(writer(ConversionDataTag)),
             service->conversionDataFailed.Subscribe(writer(ConversionDataErrorTag)),
             service->appOpenAttribution.Subscribe(writer(AppOpenAttributionTag)),
             service->appOpenAttributionFailed.Subscribe(writer(AppOpenAttributionFailureTag))};
}

void ConversionDataLog::Unsubscribe() {
  // A service that has been replaced since took its notification lists with it.
  if (!_service || _service != &engine::Services::attribution()) {
    _service = nullptr;
    return;
  }
  _service->conversionDataReceived.Unsubscribe(_tokens[0]);
  _service->conversionDataFailed.Unsubscribe(_tokens[1]);
  _service->appOpenAttribution.Unsubscribe(_tokens[2]);
  _service->appOpenAttributionFailed.Unsubscribe(_tokens[3]);
  _service = nullptr;
}

}  // namespace NerrinPlugin::Analytics::detail
