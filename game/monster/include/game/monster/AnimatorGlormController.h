#pragma once
// The monster's own animator parameters (the fighter base adds "Attack" and "PowerAttack").
#include <string_view>

namespace game::AnimatorGlormController::Params {

inline constexpr std::string_view IsMoving = "IsMoving";
inline constexpr std::string_view IsBonus = "IsBonus";
inline constexpr std::string_view Revive = "Revive";

}  // namespace game::AnimatorGlormController::Params
