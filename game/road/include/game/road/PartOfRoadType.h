#pragma once
#include <cstdint>

namespace game {

/// Stored as a 32-bit integer in road templates.
enum class PartOfRoadType : int32_t { Default = 0, Split = 1 };

}  // namespace game
