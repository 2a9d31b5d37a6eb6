#pragma once
// The GameAnalytics SDK's scene object. The SDK wants exactly one per running game; the
// module template carries the one to keep, and GameAnalyticsCleanup removes any other
// (a scene authored with its own copy, say).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace NerrinPlugin::Analytics {

class TelemetrySdkObject final : public engine::Component {
  ENGINE_TYPE(TelemetrySdkObject)
};

}  // namespace NerrinPlugin::Analytics
