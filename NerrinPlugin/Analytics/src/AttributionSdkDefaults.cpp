/*
 * Holds the attribution SDK's own default values and starts the service with them on the first
 * frame. A clean-up that removes the component earlier takes over its values and prevents this
 * start.
 */
#include <NerrinPlugin/Analytics/AttributionSdkDefaults.h>

#include <engine/core/Fields.h>
#include <engine/services/AttributionService.h>
#include <engine/services/Services.h>

namespace NerrinPlugin::Analytics {

void AttributionSdkDefaults::Fields(engine::FieldVisitor& f) {
  f("_devKey", _devKey)("_appID", _appID)("_isDebug", _isDebug)("_getConversionData", _getConversionData);
}

void AttributionSdkDefaults::OnFirstFrame() {
  engine::AttributionService& sdk = engine::Services::attribution();
  sdk.SetDebug(_isDebug);
  sdk.Init(_devKey, _appID, _getConversionData);
  sdk.Start();
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::AttributionSdkDefaults;
ENGINE_REGISTER_COMPONENT(AttributionSdkDefaults)
