/*
 * Plays a run of levels without a player: each Step lets one of two bots touch the level or the
 * screens, advances the world by a fixed dt, then has the observer look at the result. The touches
 * go through one shared sink, which also writes them to a recording if there is one, next to a
 * state hash per frame. Replay starts from the same seed and scene, applies those touches and
 * stops at the first hash that differs. Both loops keep the order touch, beforeFrame, world frame,
 * observer update, hash; changing it in one of them makes old recordings fail.
 */
#include <game/autoplay/Autoplay.h>
#include <game/autoplay/RunRecording.h>
#include <game/autoplay/StateHash.h>

#include "TempStore.h"

#include <engine/core/Random.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/ui/TouchPointerBridge.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/LevelEvents.h>

namespace game {
namespace {

std::string StartSceneOf(const std::string& wanted) {
  if (!wanted.empty()) return wanted;
  const auto& shipped = engine::SceneManager::buildScenes();
  return shipped.empty() ? std::string() : shipped.front();
}

/// What the store holds after a level, and what the bot did on its screens.
void ReadStore(LevelReport& r, const ScreenBot::Tally& tally) {
  JsonSaveLoad store;
  // Tells Balance that the store values below were read; it copies wallet, upgrades and unlocks
  // only from reports with this flag.
  r.left = true;
  r.walletAfter = store.Load(MoneyRecord{}).value;
  const UpgradesRecord upgrades = store.Load(UpgradesRecord{});
  r.forceUpgrades = upgrades.forceMultiplierUpgrades;
  r.coinUpgrades = upgrades.coinMultiplierUpgrades;
  r.monstersUnlocked = static_cast<int>(store.Load(GlormCollectionRecord{}).unlockedId.size());
  r.hatsUnlocked = static_cast<int>(store.Load(HatsCollectionRecord{}).unlockedId.size());
  r.upgradesBought = tally.upgradesBought;
  r.spentOnUpgrades = tally.spent;
  r.doubled = tally.doubleWatched;
}

}  // namespace

/// Performs the bot's actions and writes them into the recording.
class Autoplay::Recorder final : public ITouchSink {
 public:
  // The frame is held by reference, so an action gets the counter's value at the moment it
  // happens, not at construction.
  Recorder(ITouchSink& next, RunRecording& record, const int& frame) : _next(next), _record(record), _frame(frame) {}
  void Apply(const TouchAction& action) override {
    _record.actions.push_back({_frame, action});
    _next.Apply(action);
  }

 private:
  ITouchSink& _next;
  RunRecording& _record;
  const int& _frame;
};

// sink() already runs in this initializer list, so _options, _record and _recorder must be
// declared ahead of _bot and _screens in the class.
Autoplay::Autoplay(engine::World& world, AutoplayOptions options, RunRecording* record)
    : _world(world), _options(std::move(options)), _record(record), _bot(sink()), _screens(sink(), _options.screens) {
  if (_options.pointerBridge) _pointerBridge = std::make_unique<engine::TouchPointerBridge>(_world);
}

// Defined here because deleting the Recorder needs its full class, which is complete only in this
// file.
Autoplay::~Autoplay() = default;

// The recorder is made at the first call and then shared, so the actions of both bots land in one
// list in the order they happen.
ITouchSink& Autoplay::sink() {
  if (!_record) return _injector;
  if (!_recorder) _recorder = std::make_unique<Recorder>(_injector, *_record, _frame);
  return *_recorder;
}

bool Autoplay::Start() {
  const std::string scene = StartSceneOf(_options.startScene);
  if (scene.empty()) {
    engine::Log::Error("Autoplay: no start scene (give one, or list the scenes in content/scenes.json)");
    return false;
  }
  // Seeded before the scene loads, so random draws made during loading repeat too; Replay keeps
  // the same order.
  engine::Random::InitState(_options.seed);
  if (_record) {
    _record->seed = _options.seed;
    _record->dt = _options.dt;
    _record->startScene = scene;
    _record->levels = _options.levels;
    _record->actions.clear();
    _record->hashes.clear();
  }
  return _world.LoadSceneNow(scene);
}

bool Autoplay::done() const { return _finished || !_failure.empty(); }

// Only the first failure is kept. A level still in progress is reported as it stands, without the
// levelDone callback.
void Autoplay::Fail(const std::string& why) {
  if (!_failure.empty()) return;
  _failure = why;
  engine::Log::Error("Autoplay: " + why);
  if (_level.inLevel()) _reports.push_back(_level.Report());
}

void Autoplay::Finish(LevelReport report) {
  if (_options.levelDone) _options.levelDone(report);
  _reports.push_back(std::move(report));
}

// Handles the levels left since the last call; _taken is the cursor into the observer's growing
// list, so a level is counted once.
void Autoplay::TakeLeftLevels() {
  const std::vector<LevelReport>& left = _level.finishedLevels();
  for (; _taken < left.size(); ++_taken) {
    LevelReport r = left[_taken];
    // The screen bot has not yet looked at the new scene: its tally is the left one's.
    ReadStore(r, _screens.tally());
    const int number = r.levelNumber;
    const bool won = r.won;
    Finish(std::move(r));
    if (won) {
      ++_wins;
      _tries = 0;
    } else {
      // Counts losses in a row on one level: with maxAttempts 3, losing level 5 three times gives
      // 1, 2, 3 and then fails. A loss on another level starts again at 1.
      _tries = number == _lastNumber ? _tries + 1 : 1;
      if (_tries >= _options.maxAttempts)
        Fail("level " + std::to_string(number) + " lost " + std::to_string(_tries) + " times");
    }
    _lastNumber = number;
  }
  if (_options.leaveLastLevel && _wins >= _options.levels) _finished = true;
}

bool Autoplay::Step() {
  if (done()) return false;
  const float dt = _options.dt;
  // Before the start, after the end and outside a level, the screen bot acts instead of the level
  // bot.
  const bool playing = _level.inLevel() && _level.levelStarted() && !_level.over();
  if (playing) {
    _screens.Playing();
    _bot.Step(_level, dt);
    _played += dt;
  } else {
    _bot.LiftFinger();
    _screens.Step(_level, dt);
  }
  if (_options.beforeFrame) _options.beforeFrame(dt);
  _world.Frame(dt);
  _clock += dt;
  // Update may finish one level and attach to the next in the same call, so a changed count is the
  // sign to restart both timers.
  const int entered = _level.levelsEntered();
  _level.Update();
  if (_level.levelsEntered() != entered) {
    _overSince = -1;
    _played = 0;
  }
  TakeLeftLevels();
  _hash = StateHash(_level);
  if (_record) _record->hashes.push_back(_hash);
  ++_frame;

  if (_screens.stuck()) Fail(_screens.failure());
  else if (_played > _options.maxLevelSeconds)
    Fail("level " + _level.Report().scene + " is not over after " + std::to_string(static_cast<int>(_options.maxLevelSeconds)) + " s of play");
  if (!_level.over()) _overSince = -1;  // a revive, or the fight starting after the road's end
  // With levels = 3 this holds once two wins are counted and the third level has ended. over() is
  // also true for a knock-out, so a loss that lasts long enough ends the run too.
  if (!done() && !_options.leaveLastLevel && _wins == _options.levels - 1 && _level.inLevel() && _level.over()) {
    // The last level: its end is all the run needs to show.
    if (_overSince < 0) _overSince = _clock;
    if (_clock - _overSince >= _options.afterEndSeconds) {
      // The level was not left, so this report skips ReadStore and brings no wallet, upgrades or
      // unlocks.
      Finish(_level.Report());
      _finished = true;
    }
  }
  return !done();
}

// maxFrames is compared with the frame counter of the whole run, so earlier Step calls count as
// well; zero or less means no limit.
void Autoplay::Run(int maxFrames) {
  while (Step())
    if (maxFrames > 0 && _frame >= maxFrames) break;
}

ReplayResult Replay(engine::World& world, const RunRecording& recording, bool pointerBridge,
                    const std::function<void(float)>& beforeFrame) {
  ReplayResult result;
  std::unique_ptr<engine::TouchPointerBridge> bridge;
  if (pointerBridge) bridge = std::make_unique<engine::TouchPointerBridge>(world);
  engine::Random::InitState(recording.seed);
  if (!world.LoadSceneNow(recording.startScene)) {
    result.error = "cannot load the start scene '" + recording.startScene + "'";
  } else {
    InjectorSink injector;
    LevelObserver level;
    size_t next = 0;
    result.ok = true;
    for (int f = 0; f < recording.frames(); ++f) {
      // The actions must be in rising frame order: the cursor waits at the first one that belongs
      // to a later frame.
      for (; next < recording.actions.size() && recording.actions[next].frame == f; ++next)
        injector.Apply(recording.actions[next].action);
      if (beforeFrame) beforeFrame(recording.dt);
      world.Frame(recording.dt);
      level.Update();
      result.frames = f + 1;
      const uint64_t h = StateHash(level);
      if (h != recording.hashes[static_cast<size_t>(f)]) {
        result.ok = false;
        result.firstMismatch = f;
        result.expected = recording.hashes[static_cast<size_t>(f)];
        result.actual = h;
        result.error = "the state differs from the recording at frame " + std::to_string(f);
        break;
      }
    }
  }
  return result;
}

std::vector<LevelReport> RunAutoplay(int levels, float dt) {
  AutoplayOptions o;
  o.levels = levels;
  o.dt = dt;
  return RunAutoplay(o);
}

std::vector<LevelReport> RunAutoplay(const AutoplayOptions& options, std::string* failure) {
  // Declared ahead of the world, so it outlives the world's teardown at the inner brace.
  autoplay_detail::TempStore store(options.store);
  std::vector<LevelReport> reports;
  {
    engine::World world;
    if (options.inWorld) options.inWorld();
    Autoplay run(world, options);
    if (run.Start()) run.Run();
    else if (failure) *failure = "cannot load the start scene";
    reports = run.reports();
    // Start returns false without setting failure(), so this does not replace the message given
    // above.
    if (failure && !run.failure().empty()) *failure = run.failure();
  }
  return reports;
}

bool Record(const std::string& file, const AutoplayOptions& options, std::string* error) {
  autoplay_detail::TempStore store;
  RunRecording recording;
  {
    engine::World world;
    Autoplay run(world, options, &recording);
    if (!run.Start()) {
      if (error) *error = "cannot load the start scene";
      return false;
    }
    // A run that ends in a failure is still saved; the return value tells only whether the start
    // and the save worked.
    run.Run();
  }
  return recording.Save(file, error);
}

ReplayResult Replay(const std::string& file, const std::function<void(float)>& beforeFrame) {
  RunRecording recording;
  ReplayResult result;
  if (!RunRecording::Load(file, recording, &result.error)) return result;
  autoplay_detail::TempStore store;
  engine::World world;
  return Replay(world, recording, true, beforeFrame);
}

}  // namespace game
