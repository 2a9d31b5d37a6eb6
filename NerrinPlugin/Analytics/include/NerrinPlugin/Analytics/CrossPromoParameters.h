#pragma once
// The device facts that go with every cross-promotion impression and click, for the
// attribution service, in its order.
#include <engine/services/Params.h>

#include <string_view>

namespace NerrinPlugin::Analytics {

/// af_siteid, af_ad_id (`creativeId`), gamer_id, af_model, af_channel, af_os,
/// advanced_privacy, af_click_lookback, af_lang, af_ip, af_ad_orientation.
engine::Params CrossPromoUserParameters(std::string_view creativeId);

}  // namespace NerrinPlugin::Analytics
