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
#include <game/levels/LevelEvents.h>

namespace game {
namespace {

std::string StartSceneOf(const std::string& wanted) {
  if (!wanted.empty()) return wanted;
  const auto& shipped = engine::SceneManager::buildScenes();
  return shipped.empty() ? std::string() : shipped.front();
}

/// Whether the level has come to an end the bot cannot play past: a won fight or bonus,
/// an arena start or a knocked-out monster.
bool LevelOver(const LevelObserver& level) {
  return level.Saw("FightWon") || level.Saw("IOPlatformStarted") ||
         level.Saw("GlormDied") || (level.roadEnded() && !level.Saw("FightStarted"));
}

}  // namespace

/// Performs the bot's actions and writes them into the recording.
class Autoplay::Recorder final : public ITouchSink {
 public:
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

Autoplay::Autoplay(engine::World& world, AutoplayOptions options, RunRecording* record)
    : _world(world), _options(std::move(options)), _record(record), _bot(sink()) {
  if (_options.pointerBridge) _pointerBridge = std::make_unique<engine::TouchPointerBridge>(_world);
}

Autoplay::~Autoplay() = default;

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

bool Autoplay::done() const { return static_cast<int>(_level.finishedLevels().size()) >= _options.levels; }

void Autoplay::FinishLevels() {
  if (!_level.inLevel() || _requestedFor == _level.levelsEntered()) return;
  const double now = engine::Time::time();
  if (_overSince < 0 && LevelOver(_level)) _overSince = now;
  const bool over = _overSince >= 0 && now - _overSince >= _options.afterEndSeconds;
  const bool tooLong = now - _enteredAt > _options.maxLevelSeconds;
  if (!over && !tooLong) return;
  if (tooLong && !over) engine::Log::Warning("Autoplay: level " + _level.Report().scene + " is not over in time; going on");
  _requestedFor = _level.levelsEntered();
  sink().Apply({TouchAction::Kind::NextLevel, 0, {}});
}

bool Autoplay::Step() {
  if (done()) return false;
  FinishLevels();
  _bot.Step(_level, _options.dt);
  if (_options.beforeFrame) _options.beforeFrame(_options.dt);
  _world.Frame(_options.dt);
  const int entered = _level.levelsEntered();
  _level.Update();
  if (_level.levelsEntered() != entered) {
    _enteredAt = engine::Time::time();
    _overSince = -1;
  }
  _hash = StateHash(_level);
  if (_record) _record->hashes.push_back(_hash);
  ++_frame;
  return !done();
}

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

std::vector<LevelReport> RunAutoplay(const AutoplayOptions& options) {
  autoplay_detail::TempStore store;
  std::vector<LevelReport> reports;
  {
    engine::World world;
    Autoplay run(world, options);
    if (run.Start()) run.Run();
    reports = run.reports();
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
