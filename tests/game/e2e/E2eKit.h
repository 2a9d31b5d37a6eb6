#pragma once
// Helpers for end-to-end runs on the repository's content.
#include <game/autoplay/Autoplay.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/LevelData.h>
#include <game/levels/Levels.h>
#include <game/levels/SavedRecords.h>

#include <engine/core/Resources.h>
#include <engine/core/Time.h>
#include <engine/platform/BackgroundTasks.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/StartScene.h>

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

/// The catalogue index of the first shipped entry that `pick` accepts, or -1. The catalogue
/// mixes bonus levels, arenas and the air level in between the boss levels, so tests look
/// their level up rather than count.
template <typename Pick>
int CatalogueIndex(Pick pick) {
  const auto* levels = engine::Resources::LoadAt<game::Levels>("assets/Levels");
  for (int i = 0; levels && i < levels->count(); ++i)
    if (pick(levels->GetLevelDataByIndex(i))) return i;
  return -1;
}

/// Progress saved as a player's who reached catalogue entry `index` (played index+1 levels).
inline void SaveProgressAt(int index) {
  engine::PlayerPrefs::SetInt(game::StartScene::IsFirstStart, 1);
  game::JsonSaveLoad().Save(game::LevelRecord{index + 1, index});
}

/// Options of a run from the start scene into the saved level: the progress of a player who
/// reached the boss level LevelN.
inline game::AutoplayOptions LevelOptions(int level, float dt) {
  const std::string scene = "Level" + std::to_string(level);
  SaveProgressAt(CatalogueIndex([&](const game::LevelData& l) { return game::StageName(l.stage()) == scene; }));
  game::AutoplayOptions o;
  o.dt = dt;
  return o;
}

/// From the level's scene, the run started, one second on the road and the level's loading
/// done (the fractures it caches off the main thread are in, however busy the machine);
/// false if it never started. From then on the fixture keeps no log lines: each would be a
/// heap string of the test's own, in frames whose allocations are counted.
inline bool EnterRunningLevel(testkit::WorldFixture& fx, game::Autoplay& run, float dt) {
  if (!run.Start()) return false;
  if (!StepUntil(run, [&] { return run.level().levelStarted(); }, 30)) return false;
  for (int i = 0; i < static_cast<int>(1.0f / dt + 0.5f); ++i) run.Step();
  engine::BackgroundTasks::WaitIdle();
  run.Step();  // their completions
  fx.KeepLogLines(false);
  return true;
}

/// The level progress as the store holds it.
inline game::LevelRecord StoredLevel() { return game::JsonSaveLoad().Load(game::LevelRecord{}); }

}  // namespace e2e
