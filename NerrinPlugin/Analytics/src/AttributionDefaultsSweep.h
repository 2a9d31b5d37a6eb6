#pragma once
// The sweep both AppsFlyer clean-ups make: each of the attribution SDK's default objects hands
// its values to the clean-up's source, when there is one, and goes.
#include <NerrinPlugin/Analytics/AttributionSdkDefaults.h>

#include "SceneSearch.h"
#include "SourceText.h"

#include <string>
#include <string_view>

namespace NerrinPlugin::Analytics::detail {

/// `takeKeys(source, defaults)` copies the dev key and app id (the sources keep them in
/// different places); `remove(defaults)` takes the SDK's object away. Without a source the
/// objects still go, with one warning per clean-up (`warned`).
template <class Source, class TakeKeys, class Remove>
void SweepAttributionDefaults(Source* source, bool& warned, std::string_view cleanupName,
                              std::string_view sourceName, TakeKeys takeKeys, Remove remove) {
  auto defaults = FindInLoadedScenes<AttributionSdkDefaults>();
  if (!source && !defaults.empty() && !warned) {
    warned = true;
    Report(Logging::LogSeverity::Warning, std::string(cleanupName) + ": no " + std::string(sourceName) +
                                              " to take the attribution SDK's defaults; removing them");
  }
  for (AttributionSdkDefaults* sdkDefaults : defaults) {
    if (source) {
      takeKeys(*source, *sdkDefaults);
      source->SetDebug(sdkDefaults->isDebug());
      source->SetGetConversionData(sdkDefaults->getConversionData());
    }
    remove(sdkDefaults);
  }
}

}  // namespace NerrinPlugin::Analytics::detail
