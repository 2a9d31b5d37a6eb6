#pragma once
// Device facts as the attribution service names them.
#include <engine/platform/Application.h>

#include <string>
#include <string_view>

namespace NerrinPlugin::Analytics::detail {

/// "en" -> "English", "de" -> "German"; "Unknown" for a language without a name here.
std::string LanguageName(std::string_view twoLetterCode);
/// "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight".
std::string OrientationName(engine::ScreenOrientation orientation);

}  // namespace NerrinPlugin::Analytics::detail
