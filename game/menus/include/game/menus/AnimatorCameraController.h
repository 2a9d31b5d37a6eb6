#pragma once
// The camera rig's animator triggers, each equal to its own name.
#include <string_view>

namespace game::AnimatorCameraController::Params {

inline constexpr std::string_view OpenShop = "OpenShop";
inline constexpr std::string_view CloseShop = "CloseShop";
inline constexpr std::string_view Finish = "Finish";
inline constexpr std::string_view FinishAttack = "FinishAttack";
inline constexpr std::string_view BossStopped = "BossStopped";
inline constexpr std::string_view FollowOnRoad = "FollowOnRoad";
inline constexpr std::string_view FollowOnPlatform = "FollowOnPlatform";

}  // namespace game::AnimatorCameraController::Params
