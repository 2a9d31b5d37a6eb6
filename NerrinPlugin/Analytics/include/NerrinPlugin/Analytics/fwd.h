#pragma once
// Forward declarations of the analytics module, for headers that only pass these around.

namespace NerrinPlugin::Analytics {

enum class AdKind;
enum class AnalyticsSourceType;
enum class TrackingAuthorizationStatus;
class AnalyticsManager;
class IAnalyticsSource;
class AppsFlyerAnalyticsSetup;
class AppsFlyerSource;
class AppsFlyerSourceXPromo;
class AppsFlyerCleanup;
class AppsFlyerCleanupXPromo;
class AttributionSdkDefaults;
class DesignEventSender;
class DevicePlatform;
class FirebaseAnalyticsSource;
class GameAnalyticsSetup;
class GameAnalyticsSource;
class GameAnalyticsCleanup;
struct GameAnalyticsSdkSettings;
struct GameAnalyticsPlatformSettings;
class IPManager;
class TelemetrySdkObject;

}  // namespace NerrinPlugin::Analytics
