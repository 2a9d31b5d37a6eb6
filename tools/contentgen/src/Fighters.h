#pragma once
// Fighter templates: the player's ground and air monsters and the boss.
#include "ContentWriter.h"

namespace contentgen {

inline constexpr const char* GroundGlormPath = "templates/Glorms/Ground";
inline constexpr const char* AirGlormPath = "templates/Glorms/Air";
/// Monsters earned by winning levels, one of each kind.
inline constexpr const char* EarnedGroundGlormPath = "templates/Glorms/EarnedGround";
inline constexpr const char* EarnedAirGlormPath = "templates/Glorms/EarnedAir";
inline constexpr const char* BossPath = "templates/Bosses/Brute";

/// Monster sizes: the uniform scale starts at 1 and grows with pick-ups.
inline constexpr float GlormMinSize = 0.5f;
inline constexpr float GlormMaxSize = 3.0f;
/// Required sizes of the ground monster's three shapes.
inline constexpr float GroundStageSizes[3] = {0.5f, 1.4f, 2.1f};

/// A boss of the Brute's build: its template path, the model's scale and its fight numbers.
struct BossDesc {
  const char* path;
  float scale;
  int maxHealth;
  int damage;
};

/// Needs the animators written first.
void WriteBoss(ContentWriter& out, const BossDesc& desc);

/// Needs the animators (Animators.h) written first.
void WriteFighters(ContentWriter& out);

}  // namespace contentgen
