#pragma once
// Plays a running level the way a player does, with one finger: a held finger drags the
// monster sideways towards the next growth pick-up or coin or into the chosen branch of a
// split (never past the road's edge), round the armed obstacles ahead, and taps punch the
// boss once the road has ended. On an arena's platform it holds the joystick and steers
// (ArenaPlan) towards food and away from stronger rivals. Everything it does goes through a
// touch sink, so it can be recorded.
#include <engine/core/Object.h>
#include <engine/math/Vector.h>
#include <game/autoplay/ArenaPlan.h>
#include <game/autoplay/TouchAction.h>

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class LevelObserver;
class PartOfRoad;

class SteeringBot {
 public:
  enum class BranchChoice { MostPickups, Left, Right };

  explicit SteeringBot(ITouchSink& sink) : _sink(sink) {}

  void SetBranchChoice(BranchChoice choice) { _branchChoice = choice; }
  /// Metres ahead of the mover that the bot looks for pick-ups and branches (default 14).
  void SetLookahead(float metres) { _lookahead = metres; }
  /// Seconds between punches at the boss (default 0.4).
  void SetPunchInterval(float seconds) { _punchInterval = seconds; }

  /// This frame's touches, from what the level shows now. `dt`: the frame's length.
  void Step(const LevelObserver& level, float dt);
  /// Lets go of the finger if it is down (the run is over; the screens take over).
  void LiftFinger();

  /// The split branches the bot steered into, by part name, in order.
  const std::vector<std::string>& chosenBranches() const { return _chosen; }
  /// What the bot went for in the arena on its last look.
  const ArenaChoice& arenaChoice() const { return _arenaChoice; }

 private:
  void Press(engine::Vector2 at);
  void MoveTo(engine::Vector2 at);
  void Release();
  /// The wanted sideways position of the body, in the mover's space.
  float Target(const LevelObserver& level, float current);
  /// `target` moved clear of an armed obstacle ahead, staying within ±`limit` if it can.
  float Dodge(const LevelObserver& level, float target, float limit) const;
  PartOfRoad* ChooseBranch(const std::vector<PartOfRoad*>& ahead, const engine::Transform& frame) const;
  /// The arena: the joystick, steered as a thumb would.
  void StepArena(const LevelObserver& level, float dt);
  ArenaView LookAtArena(const LevelObserver& level);

  ITouchSink& _sink;
  BranchChoice _branchChoice = BranchChoice::MostPickups;
  float _lookahead = 14;
  float _punchInterval = 0.4f;
  float _maxShiftSpeed = 8;  ///< metres per second sideways
  float _dodgeAhead = 3.5f;    ///< metres ahead at which an obstacle is steered round

  int _level = 0;  ///< LevelObserver::levelsEntered() the state below belongs to
  bool _down = false;
  engine::Vector2 _finger;
  float _punchTimer = 0;
  float _sensitivity = 0;
  engine::Ref<PartOfRoad> _pending;  ///< the branch chosen and not yet taken
  std::vector<std::string> _chosen;

  ArenaPlan _arenaPlan;
  ArenaChoice _arenaChoice;
  bool _arenaBoundsKnown = false;
  engine::Vector2 _arenaMin, _arenaMax;
  engine::Vector2 _stick;  ///< where the thumb went down on the joystick
  bool _onStick = false;   ///< the finger that is down went down on the joystick
  float _lookIn = 0;       ///< seconds to the next look at the arena
  /// A building the monster made no headway towards is left alone for a while.
  struct Skipped {
    engine::Vector2 at;
    float seconds;
  };
  std::vector<Skipped> _skipped;
  engine::Vector2 _progressFrom;
  float _progressTimer = 0;
};

}  // namespace game
