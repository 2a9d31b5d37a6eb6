/*
 * Picks where an arena monster should head from a single view of its surroundings. Choose first
 * settles on a target, either the nearest beatable rival or unguarded food, then bends the way
 * there by a push from dangerous rivals and by the arena's edges. It keeps no state between calls:
 * the previous target comes in through the view's heading.
 */
#include <game/autoplay/ArenaPlan.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

engine::Vector2 Normalised(engine::Vector2 v) {
  const float m = v.magnitude();
  return m > 1e-5f ? v * (1.0f / m) : engine::Vector2{};
}

}  // namespace

// Before the last stage every rival counts as dangerous, whatever its power; on it, one of equal
// power is still prey.
bool ArenaPlan::Dangerous(const ArenaView& view, const ArenaCreature& rival) const {
  return !view.lastStage || rival.power > view.monster.power;
}

bool ArenaPlan::Guarded(const ArenaView& view, engine::Vector2 spot) const {
  for (const ArenaCreature& r : view.rivals)
    if (Dangerous(view, r) && engine::Vector2::Distance(spot, r.position) < r.radius + view.monster.radius + dangerMargin * 0.6f)
      return true;
  return false;
}

ArenaChoice ArenaPlan::Choose(const ArenaView& view) const {
  ArenaChoice choice;
  const engine::Vector2 me = view.monster.position;

  float preyDistance = std::numeric_limits<float>::max();  // rivals: the way to win
  for (const ArenaCreature& r : view.rivals) {
    if (Dangerous(view, r)) continue;
    if (const float d = engine::Vector2::Distance(me, r.position); d < preyDistance) {
      preyDistance = d;
      choice.target = r.position;
      choice.goal = ArenaChoice::Goal::Prey;
    }
  }
  float foodDistance = std::numeric_limits<float>::max();
  engine::Vector2 food;
  bool headingStands = false;
  for (const engine::Vector2& f : view.food) {
    if (Guarded(view, f)) continue;
    if (view.hasHeading && engine::Vector2::Distance(f, view.heading) < 0.5f) headingStands = true;
    if (const float d = engine::Vector2::Distance(me, f); d < foodDistance) {
      foodDistance = d;
      food = f;
    }
  }
  // Keeps the bot from wavering between two similar pieces of food. With a ratio of 0.7 and the
  // old target 10 away, new food must be within 7 to win.
  if (headingStands && foodDistance > switchRatio * engine::Vector2::Distance(me, view.heading)) {
    food = view.heading;
    foodDistance = engine::Vector2::Distance(me, food);
  }
  const bool haveFood = foodDistance < std::numeric_limits<float>::max();
  // With prey in view, food is only taken when almost on the way.
  if (haveFood && (choice.goal != ArenaChoice::Goal::Prey || foodDistance < view.monster.radius + snackReach)) {
    choice.goal = ArenaChoice::Goal::Food;
    choice.target = food;
  }

  engine::Vector2 steer = choice.goal == ArenaChoice::Goal::None ? engine::Vector2{} : Normalised(choice.target - me);
  // Every stronger rival close by pushes, the harder the closer.
  engine::Vector2 push;
  for (const ArenaCreature& r : view.rivals) {
    if (!Dangerous(view, r)) continue;
    const engine::Vector2 away = me - r.position;
    const float reach = r.radius + view.monster.radius + dangerMargin;
    const float d = away.magnitude();
    if (d >= reach) continue;
    // The goal pulls with length 1, so the push wins inside two thirds of the reach: with reach 6,
    // distance 4 gives 1 and distance 3 gives 1.5.
    push = push + Normalised(away) * (3.0f * (reach - d) / reach);
  }
  if (push.sqrMagnitude() > 1e-6f) {
    steer = steer + push;
    if (choice.goal == ArenaChoice::Goal::None) choice.goal = ArenaChoice::Goal::Flee;
  }
  // The edges: fleeing into them is a dead end. Near one the way into it is dropped, and a
  // bot pinned there slides along it, towards the middle.
  const float edge = view.monster.radius + 2.0f;
  auto clampAxis = [edge](float& s, float p, float lo, float hi) {
    if ((s > 0 && hi - p < edge) || (s < 0 && p - lo < edge)) s = 0;
  };
  clampAxis(steer.x, me.x, view.boundsMin.x, view.boundsMax.x);
  clampAxis(steer.y, me.y, view.boundsMin.y, view.boundsMax.y);
  // Also breaks a standstill where pull and push cancel out. At the left edge a push of (-1, 0)
  // gives (0, -1), flipped to (0, 1) if the middle lies above.
  if (steer.sqrMagnitude() < 0.04f && push.sqrMagnitude() > 1e-6f) {
    const engine::Vector2 middle = (view.boundsMin + view.boundsMax) * 0.5f - me;
    engine::Vector2 along{-push.y, push.x};
    if (engine::Vector2::Dot(along, middle) < 0) along = along * -1.0f;
    steer = along;
  }
  choice.direction = Normalised(steer);
  return choice;
}

}  // namespace game
