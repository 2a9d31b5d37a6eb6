#pragma once
// How the bot picks its way across an arena, from what a player sees on the screen: where
// the monster stands, the power labels over everyone, the buildings still standing. It
// goes for the nearest rival it may eat or the nearest building no stronger rival is
// standing by, and bends its course away from every rival it must not touch. Positions
// are on the ground plane (world x, z); the answer is a direction there, or none.
#include <engine/math/Vector.h>

#include <vector>

namespace game {

struct ArenaCreature {
  engine::Vector2 position;
  int power = 1;
  float radius = 1;  ///< metres, about the creature's half width
};

struct ArenaView {
  ArenaCreature monster;
  /// At its last shape the monster may eat rivals (no stronger than itself) and buildings
  /// grow its power; before that any rival kills it.
  bool lastStage = true;
  std::vector<ArenaCreature> rivals;
  /// Buildings the monster can smash now.
  std::vector<engine::Vector2> food;
  /// The walkable area, as a box; the bot keeps off its edges.
  engine::Vector2 boundsMin{-1e6f, -1e6f}, boundsMax{1e6f, 1e6f};
};

struct ArenaChoice {
  enum class Goal { None, Food, Prey, Flee };
  Goal goal = Goal::None;
  engine::Vector2 target;     ///< where it heads (Food or Prey)
  engine::Vector2 direction;  ///< unit length, or zero to stand
};

class ArenaPlan {
 public:
  /// Metres beyond both creatures' sizes at which a stronger rival starts to push the bot
  /// away.
  float dangerMargin = 5;
  /// A rival it may eat is preferred to a building this many times nearer.
  float preyBias = 1.6f;

  ArenaChoice Choose(const ArenaView& view) const;

 private:
  bool Dangerous(const ArenaView& view, const ArenaCreature& rival) const;
  /// Near a stronger rival: a building there would take the bot into it.
  bool Guarded(const ArenaView& view, engine::Vector2 spot) const;
};

}  // namespace game
