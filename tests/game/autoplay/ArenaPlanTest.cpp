// The bot's choices on an arena, from what the screen shows: a rival it may eat first (a
// building within reach on the way), else one building at a time that no stronger rival
// stands by, and a course bent away from every rival it must not touch.
#include <game/autoplay/ArenaPlan.h>
#include <gtest/gtest.h>

#include <cmath>

using game::ArenaChoice;
using game::ArenaCreature;
using game::ArenaPlan;
using game::ArenaView;
using engine::Vector2;

namespace {

ArenaView At(Vector2 monster, int power) {
  ArenaView v;
  v.monster = {monster, power, 1};
  return v;
}

}  // namespace

TEST(ArenaPlan, PicksItsGoalFromFoodPreyAndStrongerRivals) {
  using Goal = ArenaChoice::Goal;
  struct Case {
    const char* what;
    ArenaView view;
    Goal goal;
    Vector2 target;
  } cases[] = {
      {"the nearest building", [] { auto v = At({0, 0}, 3); v.food = {{10, 0}, {0, 5}, {-8, -8}}; return v; }(), Goal::Food, {0, 5}},
      {"a rival no stronger than itself before any building",
       [] { auto v = At({0, 0}, 3); v.food = {{6, 0}}; v.rivals = {{{15, 0}, 3, 1}}; return v; }(), Goal::Prey, {15, 0}},
      {"a building within reach on the way to the rival",
       [] { auto v = At({0, 0}, 3); v.food = {{2, 1}}; v.rivals = {{{15, 0}, 2, 1}}; return v; }(), Goal::Food, {2, 1}},
      {"the building it heads for, though another is a little nearer",
       [] { auto v = At({0, 0}, 3); v.food = {{7, 0}, {0, -9}}; v.hasHeading = true; v.heading = {0, -9}; return v; }(), Goal::Food, {0, -9}},
      {"a much nearer building over the one it heads for",
       [] { auto v = At({0, 0}, 3); v.food = {{3, 0}, {0, -9}}; v.hasHeading = true; v.heading = {0, -9}; return v; }(), Goal::Food, {3, 0}},
      {"not the building a stronger rival stands by",
       [] { auto v = At({0, 0}, 3); v.food = {{6, 0}, {-12, 0}}; v.rivals = {{{7, 0}, 4, 1}}; return v; }(), Goal::Food, {-12, 0}},
      {"before its last shape no rival is prey",
       [] { auto v = At({0, 0}, 9); v.lastStage = false; v.food = {{0, 12}}; v.rivals = {{{20, 20}, 1, 1}}; return v; }(), Goal::Food, {0, 12}},
      {"nothing to eat and a stronger rival close: away",
       [] { auto v = At({0, 0}, 1); v.rivals = {{{2, 0}, 5, 1}}; return v; }(), Goal::Flee, {0, 0}},
      {"nothing at all: it stands", At({0, 0}, 1), Goal::None, {0, 0}},
  };
  ArenaPlan plan;
  for (const Case& c : cases) {
    const ArenaChoice choice = plan.Choose(c.view);
    EXPECT_EQ(choice.goal, c.goal) << c.what;
    if (c.goal == Goal::Food || c.goal == Goal::Prey) {
      EXPECT_NEAR(choice.target.x, c.target.x, 1e-4f) << c.what;
      EXPECT_NEAR(choice.target.y, c.target.y, 1e-4f) << c.what;
    }
  }
}

TEST(ArenaPlan, BendsItsCourseAwayFromAStrongerRivalNearby) {
  ArenaPlan plan;
  ArenaView v = At({0, 0}, 2);
  v.food = {{0, 20}};
  const Vector2 free = plan.Choose(v).direction;
  EXPECT_NEAR(free.y, 1, 1e-4f) << "straight for the building";
  v.rivals = {{{2, 3}, 6, 1}};  // up and to the right of it, close
  const Vector2 bent = plan.Choose(v).direction;
  EXPECT_NEAR(bent.magnitude(), 1, 1e-4f);
  EXPECT_LT(bent.x, -0.3f) << "it swerves left, away from the rival";
  EXPECT_LT(bent.x * 2 + bent.y * 3, 0) << "never towards the rival";

  // Fleeing into a wall is no escape: at the arena's edge the push turns along it.
  ArenaView cornered = At({9.5f, 0}, 1);
  cornered.boundsMin = {-10, -10};
  cornered.boundsMax = {10, 10};
  cornered.rivals = {{{7, 0}, 5, 1}};
  const Vector2 d = plan.Choose(cornered).direction;
  EXPECT_NEAR(d.x, 0, 1e-4f) << "not on into the edge";
  EXPECT_NEAR(std::fabs(d.y), 1, 1e-4f) << "but along it";
}
