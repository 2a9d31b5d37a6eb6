#pragma once
// Follows the level scene that is loaded: finds its hub, road mover, monster and menus
// once per scene (never per frame), records the hub's events, the distance run, the road
// parts ridden and the pick-ups taken. Update() after every frame.
#include <engine/core/Event.h>
#include <engine/core/Object.h>
#include <engine/math/Vector.h>
#include <game/autoplay/LevelReport.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Joystick;
class Scene;
class Transform;
}  // namespace engine

namespace game {

class Character;
class Coin;
class Explodeable;
class Game;
class GlormContainer;
class GlormStateMachine;
class IncreaseableObject;
class IOEnemyContainer;
class IOSize;
class LevelEvents;
class MoneyOnLevel;
class MoneyMultiplier;
class MoveState;
class Obstacle;
class PartOfRoad;
class PropsContainer;
class Reincarnator;
class RoadMovement;
class SceneLoader;
class Size;
class StartLevelHandler;
class TouchInput;

class LevelObserver {
 public:
  LevelObserver();
  ~LevelObserver();
  LevelObserver(const LevelObserver&) = delete;
  LevelObserver& operator=(const LevelObserver&) = delete;

  /// After every frame: notices a new scene and follows the running level.
  void Update();

  /// A level scene (one with a hub) is loaded.
  bool inLevel() const { return static_cast<bool>(_hub); }
  /// Level scenes entered so far.
  int levelsEntered() const { return _levelsEntered; }
  bool levelStarted() const;
  bool roadEnded() const;

  LevelEvents* hub() const { return _hub.get(); }
  RoadMovement* mover() const { return _mover.get(); }
  StartLevelHandler* startHandler() const { return _start.get(); }
  SceneLoader* sceneLoader() const { return _loader.get(); }
  GlormContainer* glormContainer() const { return _container.get(); }
  GlormStateMachine* stateMachine() const;
  MoveState* moveState() const { return _moveState.get(); }
  TouchInput* touchInput() const { return _touch.get(); }
  const Game* game() const { return _game.get(); }
  /// The spawned monster and its parts; null until it is spawned.
  Character* glorm() const;
  Size* size() const;
  Reincarnator* reincarnator() const;
  engine::Transform* body() const;

  /// The level's pick-ups, found when the road was built (collected ones read as gone).
  const std::vector<engine::Ref<IncreaseableObject>>& pickups() const { return _pickups; }
  /// The level's coins and obstacles, found when the road was built.
  const std::vector<engine::Ref<Coin>>& coins() const { return _coins; }
  const std::vector<engine::Ref<Obstacle>>& obstacles() const { return _obstacles; }
  /// The coins the level's money holds now (0 without one).
  int levelMoney() const;
  /// Split parts of the road, found when the road was built.
  const std::vector<engine::Ref<PartOfRoad>>& splitParts() const { return _splits; }

  const std::vector<std::string>& hubEvents() const { return _events; }
  bool Saw(std::string_view event) const;
  /// The monster is down: knocked out and not revived since.
  bool knockedOut() const;
  /// The level has come to an end the bot cannot play on from: won or lost.
  bool over() const;

  /// The arena stage has begun: the monster walks freely among rivals.
  bool arenaStarted() const { return Saw("IOPlatformStarted"); }
  /// The arena's rivals (null in a level without them) and its joystick.
  IOEnemyContainer* enemies() const { return _enemies.get(); }
  engine::Joystick* joystick() const { return _joystick.get(); }
  /// The monster's arena power; null before it is spawned.
  IOSize* power() const;
  /// The arena's buildings standing now, looked at twice a second once the arena began
  /// (rebuilt ones are new objects).
  const std::vector<engine::Ref<Explodeable>>& arenaBuildings() const { return _buildings; }
  /// Every hub event of this World's levels so far (for the state hash).
  long long hubEventsSeen() const { return _eventsTotal; }

  /// The running level's report (the last one's after it was left).
  LevelReport Report() const;
  /// Reports of the levels that were left, in order.
  const std::vector<LevelReport>& finishedLevels() const { return _finished; }

 private:
  void Attach();
  void Detach();
  void FindRoadContent();
  void Track();
  void LookAtArena();

  engine::Ref<LevelEvents> _hub;
  engine::Ref<RoadMovement> _mover;
  engine::Ref<StartLevelHandler> _start;
  engine::Ref<SceneLoader> _loader;
  engine::Ref<GlormContainer> _container;
  engine::Ref<MoveState> _moveState;
  engine::Ref<TouchInput> _touch;
  engine::Ref<Game> _game;
  std::vector<engine::Ref<IncreaseableObject>> _pickups;
  std::vector<engine::Ref<Coin>> _coins;
  std::vector<engine::Ref<Obstacle>> _obstacles;
  engine::Ref<MoneyOnLevel> _money;
  std::vector<engine::Ref<PartOfRoad>> _splits;
  bool _roadFound = false;
  engine::Ref<IOEnemyContainer> _enemies;
  engine::Ref<engine::Joystick> _joystick;
  std::vector<engine::Ref<Explodeable>> _buildings;
  double _buildingsSeen = -1;
  int _rivalsTotal = 0, _rivalsAlive = 0, _arenaPower = 0;

  std::vector<engine::Connection> _connections;
  std::vector<std::string> _events;
  long long _eventsTotal = 0;
  int _levelsEntered = 0;

  std::string _scene;
  float _distance = 0;
  double _startTime = -1, _endTime = -1;
  double _wonTime = -1, _lastTime = -1;
  engine::Vector3 _lastMoverPosition;
  bool _hasLastPosition = false;
  engine::Ref<PartOfRoad> _lastPart;
  std::vector<std::string> _parts;
  // Kept up to date while the level runs, so the report outlives the scene.
  int _levelNumber = 0;
  std::string _roadName;
  float _size = 0;
  int _stage = 0, _maxStage = 0;
  int _collected = 0;
  int _coinsCollected = 0, _levelMoney = 0, _obstaclesHit = 0;
  int _propsSmashed = 0, _propsTotal = 0;
  int _multiplier = 0;  ///< fixed at the won fight; 0 before
  int _coinsAtWin = -1;
  std::string _category;
  bool _reachedEnd = false;
  engine::Ref<PropsContainer> _props;
  engine::Ref<MoneyMultiplier> _moneyMultiplier;
  std::vector<LevelReport> _finished;
};

}  // namespace game
