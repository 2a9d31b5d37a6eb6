/*
 * Builds the user parameters sent with cross-promo impressions and store links: the promoting app,
 * the creative, the device, its language and orientation, and fixed attribution options. All
 * values are passed as text.
 */
#include <NerrinPlugin/Analytics/CrossPromoParameters.h>

#include <NerrinPlugin/Analytics/AppsFlyerSource.h>
#include <NerrinPlugin/Analytics/DeviceText.h>
#include <NerrinPlugin/Analytics/IPManager.h>

#include "SourceText.h"

#include <engine/platform/Application.h>

#include <string>

namespace NerrinPlugin::Analytics {

engine::Params CrossPromoUserParameters(std::string_view creativeId) {
  using engine::Application;
  // Without an IPv4 address the entry is still passed, with empty text, so a failed lookup does
  // not stop the event.
  const std::string ip = IPManager::GetIP(IPManager::ADDRESSFAM::IPv4).value_or(std::string());
  // The ad id entry carries the creative id, while gamer_id identifies the device.
  return detail::TextParams({
      {"af_siteid", Application::identifier()},
      {"af_ad_id", creativeId},
      {"gamer_id", Application::deviceUniqueIdentifier()},
      {"af_model", Application::deviceModel()},
      {"af_channel", AppsFlyerSource::XPromoChannel},
      {"af_os", Application::platformName()},
      {"advanced_privacy", "true"},
      {"af_click_lookback", "7d"},
      {"af_lang", detail::LanguageName(Application::systemLanguage())},
      {"af_ip", ip},
      {"af_ad_orientation", detail::OrientationName(Application::orientation())},
  });
}

}  // namespace NerrinPlugin::Analytics
