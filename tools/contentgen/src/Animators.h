#pragma once
#include "ContentWriter.h"

namespace contentgen {

inline constexpr const char* GlormAnimatorPath = "animators/Glorm";
/// The flying monsters': the same states and parameters, with the wings beating.
inline constexpr const char* GlormAirAnimatorPath = "animators/GlormAir";
inline constexpr const char* BossAnimatorPath = "animators/Boss";
/// A pick-up's gem bobbing and turning.
inline constexpr const char* PickupAnimatorPath = "animators/Pickup";

/// The controllers of the figure (Figure.h), the monster's and the boss's, and the pick-up's.
void WriteAnimators(ContentWriter& out);

}  // namespace contentgen
