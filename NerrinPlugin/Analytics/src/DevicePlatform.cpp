/*
 * Puts replaceable hooks in front of platform calls: the current platform, the tracking request
 * and opening links. Each uses its override when one is set and otherwise a default, and all
 * overrides live in one state shared by the whole process.
 */
#include <NerrinPlugin/Analytics/DevicePlatform.h>

#include <engine/platform/SystemUi.h>

namespace NerrinPlugin::Analytics {

namespace {
struct State {
  std::optional<engine::RuntimePlatform> platform;
  DevicePlatform::TrackingRequester trackingRequester;
  DevicePlatform::LinkOpener linkOpener;
};
State& Get() {
  // Created on first use, so hooks can be set even during static initialization.
  static State state;
  return state;
}
}  // namespace

engine::RuntimePlatform DevicePlatform::Current() {
  return Get().platform ? *Get().platform : engine::Application::platform();
}

// Passing an empty optional restores the real platform.
void DevicePlatform::SetOverride(std::optional<engine::RuntimePlatform> platform) { Get().platform = platform; }

void DevicePlatform::RequestTrackingAuthorization(TrackingAnswer answer) {
  if (!answer) return;
  if (Get().trackingRequester) {
    Get().trackingRequester(std::move(answer));
    return;
  }
  // With no requester the answer comes at once, inside this call.
  answer(TrackingAuthorizationStatus::NotDetermined);
}

void DevicePlatform::SetTrackingRequester(TrackingRequester requester) {
  Get().trackingRequester = std::move(requester);
}

void DevicePlatform::OpenURL(const std::string& url) {
  if (Get().linkOpener) {
    Get().linkOpener(url);
    return;
  }
  engine::SystemUi::OpenUrl(url);
}

void DevicePlatform::SetLinkOpener(LinkOpener opener) { Get().linkOpener = std::move(opener); }

}  // namespace NerrinPlugin::Analytics
