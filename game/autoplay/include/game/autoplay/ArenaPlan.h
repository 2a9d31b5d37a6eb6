#pragma once
// How the bot picks its way across an arena, from what a player sees on the screen: where
// the monster stands, the power labels over everyone, the buildings still standing. It
// hunts the nearest rival it may eat (snatching a building within reach on the way), and
// otherwise keeps to one building no stronger rival stands by until it is gone; its course
// bends away from every rival it must not touch. Positions are on the ground plane (world
// x, z); the answer is a direction there, or none.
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
  /// The building the bot was heading for, if it still stands: kept unless another is
  /// much nearer, so the bot does not dither between two.
  bool hasHeading = false;
  engine::Vector2 heading;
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
  /// Metres beyond the monster's size within which a building is taken on the way to prey.
  float snackReach = 2;
  /// A new building is chosen over the one it heads for only when this much nearer.
  float switchRatio = 0.6f;

  ArenaChoice Choose(const ArenaView& view) const;

 private:
  bool Dangerous(const ArenaView& view, const ArenaCreature& rival) const;
  /// Near a stronger rival: a building there would take the bot into it.
  bool Guarded(const ArenaView& view, engine::Vector2 spot) const;
};

}  // namespace game
