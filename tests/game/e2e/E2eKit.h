#pragma once
// Helpers for end-to-end runs on the repository's content.
#include <game/autoplay/Autoplay.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/SavedRecords.h>

#include <engine/core/Time.h>

#include "testkit/WorldFixture.h"

namespace e2e {

/// Frames of 1/30 s: twice as fast to run as 1/60, still well inside what the road
/// triggers need (under 0.25 m per frame at the branch speed).
inline constexpr float Dt = 1.0f / 30.0f;

inline game::AutoplayOptions Options(int levels = 1) {
  game::AutoplayOptions o;
  o.levels = levels;
  o.dt = Dt;
  return o;
}

/// Steps until `done()` holds or `seconds` of game time have passed; true when it held.
template <class F>
bool StepUntil(game::Autoplay& run, F&& done, float seconds) {
  const double until = engine::Time::time() + seconds;
  while (!done()) {
    if (engine::Time::time() > until || !run.Step()) return done();
  }
  return true;
}

/// The level progress as the store holds it.
inline game::LevelRecord StoredLevel() { return game::JsonSaveLoad().Load(game::LevelRecord{}); }

}  // namespace e2e
