#pragma once
// The headless autoplay run: from the start scene, the steering bot plays `levels`
// levels, going on to the next level when one is over (as the win menu's button does),
// and reports each. A run can be recorded (seed, every frame's actions and state hash)
// and replayed, which must reach the same state hash in every frame.
//
// The app's entry points are the free functions at the bottom; they run in a World of
// their own on a fresh temporary store, so they never touch the player's saved game.
#include <game/autoplay/LevelObserver.h>
#include <game/autoplay/LevelReport.h>
#include <game/autoplay/SteeringBot.h>
#include <game/autoplay/TouchAction.h>
#include <game/autoplay/fwd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class TouchPointerBridge;
class World;
}  // namespace engine

namespace game {

struct AutoplayOptions {
  int levels = 1;
  float dt = 1.0f / 60.0f;
  uint64_t seed = 1;
  /// Empty: the first scene that ships (content/scenes.json).
  std::string startScene;
  /// A level not over after this much game time is left for the next one.
  float maxLevelSeconds = 120;
  /// Seconds to wait after a level is over before going on (the win flow's time).
  float afterEndSeconds = 1;
  /// Hand the touches to the interface's pointer input too. The app does that itself.
  bool pointerBridge = true;
  /// Called before every frame with its length (the app pumps its services here).
  std::function<void(float)> beforeFrame;
};

class Autoplay {
 public:
  /// `record`: filled with the run when given (it must outlive the Autoplay).
  Autoplay(engine::World& world, AutoplayOptions options, RunRecording* record = nullptr);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  /// Seeds the random source and loads the start scene; false (logged) when it cannot.
  bool Start();
  /// One frame: the bot's touches, the frame, the observer, the hash. False once every
  /// level is done.
  bool Step();
  /// Steps until every level is done, or `maxFrames` frames (0: no limit).
  void Run(int maxFrames = 0);

  bool done() const;
  int frame() const { return _frame; }
  uint64_t hash() const { return _hash; }
  const std::vector<LevelReport>& reports() const { return _level.finishedLevels(); }
  LevelObserver& level() { return _level; }
  SteeringBot& bot() { return _bot; }
  /// Where the bot's actions go: the engine, and the recording when there is one.
  ITouchSink& sink();

 private:
  class Recorder;
  void FinishLevels();

  engine::World& _world;
  AutoplayOptions _options;
  RunRecording* _record;
  InjectorSink _injector;
  std::unique_ptr<Recorder> _recorder;
  LevelObserver _level;
  SteeringBot _bot;
  int _frame = 0;
  uint64_t _hash = 0;
  std::unique_ptr<engine::TouchPointerBridge> _pointerBridge;
  int _requestedFor = 0;  ///< the level (levelsEntered) the next level was asked for
  double _overSince = -1;
  double _enteredAt = 0;
};

struct ReplayResult {
  bool ok = false;
  int frames = 0;             ///< frames replayed
  int firstMismatch = -1;     ///< first frame whose hash differs, or -1
  uint64_t expected = 0, actual = 0;
  std::string error;
};

/// Replays `recording` in `world` (whose store must be as it was when recorded).
ReplayResult Replay(engine::World& world, const RunRecording& recording, bool pointerBridge = true,
                    const std::function<void(float)>& beforeFrame = {});

// ---- Entry points for the app: a World of their own on a fresh temporary store.

std::vector<LevelReport> RunAutoplay(int levels, float dt);
std::vector<LevelReport> RunAutoplay(const AutoplayOptions& options);
/// Plays and writes the run to `file`; false with a message on failure.
bool Record(const std::string& file, const AutoplayOptions& options = {}, std::string* error = nullptr);
ReplayResult Replay(const std::string& file, const std::function<void(float)>& beforeFrame = {});

}  // namespace game
