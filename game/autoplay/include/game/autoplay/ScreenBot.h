#pragma once
// Plays the screens between runs the way a player does: it looks at what can be pressed
// (ButtonFinder) and taps it through the touch sink, by a fixed policy: watch the video to
// double the pay-out (or to get a new monster) when offered, buy the cheapest upgrade it
// can afford before a level, revive once, then go on (next level, or try again). A level starts with a finger going
// down on the start menu's area. An ad is closed once its countdown is over. When nothing
// can be pressed for `stuckSeconds` of game time the bot gives up and names the screen.
#include <engine/core/Object.h>
#include <engine/math/Vector.h>
#include <game/autoplay/ButtonFinder.h>
#include <game/autoplay/TouchAction.h>

#include <map>
#include <string>

namespace game {

class LevelObserver;

class ScreenBot {
 public:
  struct Policy {
    bool doubleWithVideo = true;
    bool buyUpgrades = true;
    int revivesPerLevel = 1;
    float stuckSeconds = 20;
    float lookEvery = 0.1f;     ///< seconds between looks at the screen (a player's glance)
    float afterTap = 0.3f;      ///< seconds a tap is given to show its effect
    float fallbackAfter = 2;    ///< an unknown button is pressed only after this long without a known one
    int fallbackPresses = 3;    ///< presses of one unknown button per scene at most
  };

  /// What the bot did on the screens of the current level scene.
  struct Tally {
    int upgradesBought = 0;
    int spent = 0;              ///< coins the bought upgrades cost, as their buttons showed
    bool doublePressed = false;
    bool getPressed = false;    ///< the unlock menu's get-with-a-video
    bool doubleWatched = false; ///< the double's video was watched to its end
    int revivesPressed = 0;
    int taps = 0;
  };

  explicit ScreenBot(ITouchSink& sink) : ScreenBot(sink, Policy{}) {}
  ScreenBot(ITouchSink& sink, Policy policy, ButtonFinder finder = ButtonFinder());

  /// A frame in which the monster is being played: the screens wait, and nobody is stuck.
  void Playing();
  /// A frame on the screens. `dt`: the frame's length (unscaled: ads stop the game's clock).
  void Step(const LevelObserver& level, float dt);

  bool stuck() const { return !_failure.empty(); }
  /// Why the bot gave up, naming the screen; empty while it has not.
  const std::string& failure() const { return _failure; }
  const Tally& tally() const { return _tally; }
  /// The tally of the scene before the current one (read when a level is left).
  const Tally& previousTally() const { return _previous; }

 private:
  enum class Ad { None, Double, Revive, Get };

  void Tap(engine::Vector2 at);
  void NewScene(int scene);
  bool StartScreen(const LevelObserver& level, const std::vector<ScreenButton>& buttons);
  bool EndScreens(const std::vector<ScreenButton>& buttons);
  bool Fallback(const std::vector<ScreenButton>& buttons);
  bool BuyUpgrade(const std::vector<ScreenButton>& buttons);
  bool TapStartArea();

  ITouchSink& _sink;
  Policy _policy;
  ButtonFinder _finder;
  int _scene = -1;
  float _lookIn = 0;
  float _idle = 0;
  float _sinceKnown = 0;
  Ad _watching = Ad::None;
  std::map<const engine::Object*, int> _fallbackCount;
  Tally _tally, _previous;
  std::string _failure;
};

}  // namespace game
