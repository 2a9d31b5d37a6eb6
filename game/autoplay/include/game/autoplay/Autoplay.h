#pragma once
// The headless autoplay run: from the start scene, the bots play `levels` levels the way a
// player does, by touches alone: the screen bot taps the start menu and the buttons of the
// screens between runs, the steering bot plays each run. Each level is reported. A run can
// be recorded (seed, every frame's actions and state hash) and replayed, which must reach
// the same state hash in every frame.
//
// The app's entry points are the free functions at the bottom; they run in a World of
// their own on a fresh temporary store, so they never touch the player's saved game.
#include <game/autoplay/LevelObserver.h>
#include <game/autoplay/LevelReport.h>
#include <game/autoplay/ScreenBot.h>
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
  /// A run still going after this much game time fails the autoplay.
  float maxLevelSeconds = 120;
  /// Play the last level's screens too, until the bot has left it (its pay-out and the
  /// store then are in its report). Otherwise the run ends `afterEndSeconds` after the last
  /// level is over, without its screens.
  bool leaveLastLevel = false;
  float afterEndSeconds = 1;
  /// Tries at one level (lost ones, then tried again) before the autoplay fails.
  int maxAttempts = 5;
  ScreenBot::Policy screens;
  /// Called with each level's report once it is final.
  std::function<void(const LevelReport&)> levelDone;
  /// RunAutoplay only: the store folder to play on (kept), instead of a fresh temporary one.
  std::string store;
  /// RunAutoplay only: called in the run's World before the start scene loads.
  std::function<void()> inWorld;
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
  /// One frame: the bots' touches, the frame, the observer, the hash. False once every
  /// level is done, or the autoplay failed.
  bool Step();
  /// Steps until every level is done, or `maxFrames` frames (0: no limit).
  void Run(int maxFrames = 0);

  bool done() const;
  /// Why the autoplay gave up (stuck on a screen, a run too long, a level lost too often);
  /// empty while it has not.
  const std::string& failure() const { return _failure; }
  int frame() const { return _frame; }
  uint64_t hash() const { return _hash; }
  /// The levels played so far, one report per try.
  const std::vector<LevelReport>& reports() const { return _reports; }
  LevelObserver& level() { return _level; }
  SteeringBot& bot() { return _bot; }
  ScreenBot& screens() { return _screens; }
  /// Where the bot's actions go: the engine, and the recording when there is one.
  ITouchSink& sink();

 private:
  class Recorder;
  void Fail(const std::string& why);
  void Finish(LevelReport report);
  void TakeLeftLevels();

  engine::World& _world;
  AutoplayOptions _options;
  RunRecording* _record;
  InjectorSink _injector;
  std::unique_ptr<Recorder> _recorder;
  LevelObserver _level;
  SteeringBot _bot;
  ScreenBot _screens;
  int _frame = 0;
  uint64_t _hash = 0;
  std::unique_ptr<engine::TouchPointerBridge> _pointerBridge;
  std::vector<LevelReport> _reports;
  size_t _taken = 0;      ///< levels of the observer already in _reports
  int _wins = 0;
  int _tries = 0;         ///< lost tries at the current level number
  int _lastNumber = 0;
  bool _finished = false;
  std::string _failure;
  double _clock = 0;      ///< the frames' lengths added up (an ad stops the game's clock)
  double _overSince = -1;
  double _played = 0;     ///< of the current level scene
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
/// `failure` receives why the autoplay gave up (empty when it did not).
std::vector<LevelReport> RunAutoplay(const AutoplayOptions& options, std::string* failure = nullptr);
/// Plays and writes the run to `file`; false with a message on failure.
bool Record(const std::string& file, const AutoplayOptions& options = {}, std::string* error = nullptr);
ReplayResult Replay(const std::string& file, const std::function<void(float)>& beforeFrame = {});

}  // namespace game
