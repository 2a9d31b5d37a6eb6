#pragma once
// The few system facilities the analytics sources need beyond engine::Application: which
// platform runs (some SDKs start differently on the iPhone), the iPhone's tracking-permission
// prompt, and handing a store link to the system. Each can be replaced, so tests take any
// platform's path on the desktop.
#include <engine/platform/Application.h>

#include <functional>
#include <optional>
#include <string>

namespace NerrinPlugin::Analytics {

/// The four answers the system can give to the tracking-permission request.
enum class TrackingAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

class DevicePlatform {
 public:
  using TrackingAnswer = std::function<void(TrackingAuthorizationStatus status)>;
  using TrackingRequester = std::function<void(TrackingAnswer answer)>;
  using LinkOpener = std::function<void(const std::string& url)>;

  /// engine::Application::platform(), unless overridden.
  static engine::RuntimePlatform Current();
  /// nullopt goes back to the real platform.
  static void SetOverride(std::optional<engine::RuntimePlatform> platform);

  /// Asks for permission to track; `answer` runs once, now or later on the main thread.
  /// Without a requester the answer is NotDetermined at once: no such prompt exists here.
  static void RequestTrackingAuthorization(TrackingAnswer answer);
  /// Null restores the default.
  static void SetTrackingRequester(TrackingRequester requester);

  /// Opens a link with the system (engine::SystemUi::OpenUrl unless replaced).
  static void OpenURL(const std::string& url);
  /// Null restores the default.
  static void SetLinkOpener(LinkOpener opener);
};

}  // namespace NerrinPlugin::Analytics
