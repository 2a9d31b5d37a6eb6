#include <game/hud/AdButton.h>

#include <NerrinPlugin/Ads/AdsManager.h>
#include <engine/platform/Log.h>

namespace game {

void AdButton::OnButtonClick() {
  engine::Log::Message("OnButtonClick");
  // No ads module in this build: the click is logged and nothing else happens.
  if (auto* interstitial = NerrinPlugin::Ads::AdsManager::Interstitial()) interstitial->Show(Placement);
}

}  // namespace game

using game::AdButton;
ENGINE_REGISTER_COMPONENT(AdButton)
ENGINE_REGISTER_METHOD(AdButton, OnButtonClick)
