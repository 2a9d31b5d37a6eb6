/*
 * Turns an analytics source type into fixed display text; the views point at string literals, so
 * they stay valid for the whole run.
 */
#include <NerrinPlugin/Analytics/AnalyticsSourceType.h>

namespace NerrinPlugin::Analytics {

std::string_view SourceTypeName(AnalyticsSourceType type) {
  switch (type) {
    case AnalyticsSourceType::AppsFlyer: return "AppsFlyer";
    case AnalyticsSourceType::GameAnalytics: return "GameAnalytics";
    case AnalyticsSourceType::Amplitude: return "Amplitude";
    case AnalyticsSourceType::Firebase: return "Firebase";
    case AnalyticsSourceType::Facebook: return "Facebook";
  }
  // Reached for a value outside the listed enumerators, such as one cast from an integer.
  return "Unknown";
}

}  // namespace NerrinPlugin::Analytics
