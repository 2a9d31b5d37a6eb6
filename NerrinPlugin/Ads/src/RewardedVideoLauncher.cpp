/*
 * Registers RewardedVideoLauncher with the engine as a component.
 */
#include <NerrinPlugin/Ads/RewardedVideoLauncher.h>

using NerrinPlugin::Ads::RewardedVideoLauncher;
ENGINE_REGISTER_COMPONENT(RewardedVideoLauncher)
