#pragma once
#include "ContentWriter.h"

namespace contentgen {

inline constexpr const char* GlormAnimatorPath = "animators/Glorm";
inline constexpr const char* BossAnimatorPath = "animators/Boss";

/// The controllers of the figure (Figure.h): the monster's and the boss's.
void WriteAnimators(ContentWriter& out);

}  // namespace contentgen
