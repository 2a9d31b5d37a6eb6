#pragma once
// Fighter templates: the player's ground and air monsters and the boss.
#include "ContentWriter.h"

#include <string>
#include <vector>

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

/// A monster as the shop lists it.
struct MonsterProduct {
  const char* name;
  const char* path;  ///< the monster's template
  int levelType;     ///< LevelType: 0 ground, 1 air
  bool earned;       ///< won by winning levels (exclusive); the others are bought at random
};

/// Every monster, ground ones first, each kind in display order; the first of each kind is
/// every player's from the start.
const std::vector<MonsterProduct>& MonsterProducts();

/// The content path of a product's icon, a sprite in the product icon atlas that
/// tools/contentgen/producticons renders from the product's template.
std::string ProductIconPath(const std::string& kind, const std::string& name);

/// Needs the animators (Animators.h) written first.
void WriteFighters(ContentWriter& out);

}  // namespace contentgen
