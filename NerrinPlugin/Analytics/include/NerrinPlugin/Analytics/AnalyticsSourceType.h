#pragma once
// The outside analytics services the plugin can report to. Values are stored in
// scene files (target lists), so they never change.
#include <string_view>

namespace NerrinPlugin::Analytics {

/// Amplitude and Facebook are reserved: no source serves them in this game.
enum class AnalyticsSourceType { AppsFlyer = 0, GameAnalytics = 1, Amplitude = 2, Firebase = 3, Facebook = 4 };

/// "AppsFlyer", "GameAnalytics", ...; "Unknown" for any other value.
std::string_view SourceTypeName(AnalyticsSourceType type);

}  // namespace NerrinPlugin::Analytics
