/*
 * Follows one level at a time and sums it up as a LevelReport. Update belongs after each world
 * frame: it attaches to the scene's LevelEvents hub, lets Track copy the current numbers, and
 * detaches when the hub has gone with its scene. By then the level's objects can no longer be
 * asked, so the report is built from the copies. Hub events come in through connections during the
 * frame and are kept as a list of names, from which the questions about wins, deaths and the end
 * are answered.
 */
#include <game/autoplay/LevelObserver.h>

#include <engine/core/Assets.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/ui/Joystick.h>
#include <game/arena/IOElement.h>
#include <game/arena/IOEnemyContainer.h>
#include <game/arena/IOSize.h>
#include <game/economy/MoneyOnLevel.h>
#include <game/fight/Character.h>
#include <game/levels/Game.h>
#include <game/levels/Level.h>
#include <game/levels/LevelData.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/SceneLoader.h>
#include <game/levels/StartLevelHandler.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/GlormStateMachine.h>
#include <game/monster/MoveState.h>
#include <game/monster/Reincarnator.h>
#include <game/monster/Size.h>
#include <game/road/PartOfRoad.h>
#include <game/road/Road.h>
#include <game/road/RoadContainer.h>
#include <game/road/RoadMovement.h>
#include <game/road/TouchInput.h>
#include <game/world/Coin.h>
#include <game/world/Explodeable.h>
#include <game/world/IncreaseableObject.h>
#include <game/world/Obstacle.h>
#include <game/world/MoneyMultiplier.h>
#include <game/world/PropsContainer.h>

#include <algorithm>

namespace game {

LevelObserver::LevelObserver() = default;

// Cuts the connections, whose callbacks hold a pointer to this observer.
LevelObserver::~LevelObserver() { Detach(); }

void LevelObserver::Update() {
  // unsafe() still tells that a hub was held when the plain test says it no longer exists;
  // together they tell a replaced level from one never attached.
  if (_hub.unsafe() && !_hub) Detach();  // the level scene was replaced
  // A new hub is taken in the same call that closed the old level, so the finished report and the
  // higher levelsEntered show up in one frame.
  if (!_hub) Attach();
  if (_hub) Track();
}

// A scene without a hub changes nothing, and the next Update looks again.
void LevelObserver::Attach() {
  LevelEvents* hub = engine::FindObjectOfType<LevelEvents>(true);
  if (!hub) return;
  _hub = hub;
  ++_levelsEntered;
  _scene = engine::SceneManager::activeSceneName();
  _mover = engine::FindObjectOfType<RoadMovement>(true);
  _start = hub->GetComponent<StartLevelHandler>();
  _loader = engine::FindObjectOfType<SceneLoader>(true);
  _container = engine::FindObjectOfType<GlormContainer>(true);
  _moveState = _container ? _container->GetComponent<MoveState>() : nullptr;
  _touch = engine::FindObjectOfType<TouchInput>(true);
  _game = engine::FindObjectOfType<Game>(true);
  _money = engine::FindObjectOfType<MoneyOnLevel>(true);
  _enemies = engine::FindObjectOfType<IOEnemyContainer>(true);
  _joystick = engine::FindObjectOfType<engine::Joystick>(true);
  _buildings.clear();
  _buildingsSeen = -1;
  _rivalsTotal = _rivalsAlive = _arenaPower = 0;

  // The counters are reset on entering a level, not on leaving it, so between levels Report still
  // describes the last one. A new counter needs its reset here, or it carries over into the next
  // level.
  _events.clear();
  _parts.clear();
  _distance = 0;
  _startTime = _endTime = -1;
  _wonTime = _lastTime = -1;
  _hasLastPosition = false;
  _lastPart = nullptr;
  _roadFound = false;
  _levelNumber = 0;
  _roadName.clear();
  _size = 0;
  _stage = _maxStage = _collected = 0;
  _reachedEnd = false;
  _pickups.clear();
  _coins.clear();
  _obstacles.clear();
  _coinsCollected = _levelMoney = _obstaclesHit = 0;
  _splits.clear();
  _propsSmashed = _propsTotal = _multiplier = 0;
  _coinsAtWin = -1;
  _category.clear();
  _props = nullptr;
  _moneyMultiplier = engine::FindObjectOfType<MoneyMultiplier>(true);

  // Records the event under the given name. Saw, knockedOut and Report compare with these exact
  // names, so renaming one here silently breaks them.
  auto watch = [this](engine::EventSink<>& e, const char* name) {
    _connections.push_back(e.Connect([this, name] {
      _events.emplace_back(name);
      ++_eventsTotal;
    }));
  };
  watch(hub->MenuShown, "MenuShown");
  watch(hub->LevelStarted, "LevelStarted");
  watch(hub->FightStarted, "FightStarted");
  watch(hub->IOPlatformStarted, "IOPlatformStarted");
  watch(hub->FightEnded, "FightEnded");
  watch(hub->FightWon, "FightWon");
  watch(hub->LevelWon, "LevelWon");
  watch(hub->GlormDied, "GlormDied");
  watch(hub->GlormRevived, "GlormRevived");
  watch(hub->LevelLost, "LevelLost");
  watch(hub->ShowRateUs, "ShowRateUs");
}

void LevelObserver::Detach() {
  // Without a hub there is no level to report; this also makes a second call harmless.
  if (!_hub.unsafe()) return;
  _connections.clear();
  _finished.push_back(Report());
  _hub = nullptr;
}

// Track repeats this every frame until a road exists, as the lists of pickups, coins and obstacles
// must be filled from the road itself, and only once.
void LevelObserver::FindRoadContent() {
  RoadContainer* container = engine::FindObjectOfType<RoadContainer>(true);
  Road* road = container ? container->road() : nullptr;
  if (!road) return;
  _roadFound = true;
  if (const Game* g = _game.get(); g && g->level()) {
    _levelNumber = g->level()->number();
    static const char* const categories[] = {"Normal", "Bonus", "Boss", "IO"};
    const int c = static_cast<int>(g->level()->data().category());
    // The names follow the numeric order of the category: 2 gives Boss, while a value outside the
    // table, such as 7, is written as its number.
    _category = c >= 0 && c < 4 ? categories[c] : std::to_string(c);
    // The template's name is preferred; the object's own name is used when there is no template
    // root.
    const engine::Template* tmpl = g->level()->data().road();
    _roadName = tmpl && tmpl->root() ? tmpl->root()->name() : road->gameObject()->name();
  }
  for (IncreaseableObject* p : road->gameObject()->GetComponentsInChildren<IncreaseableObject>(true))
    _pickups.emplace_back(p);
  for (Coin* c : road->gameObject()->GetComponentsInChildren<Coin>(true)) _coins.emplace_back(c);
  for (Obstacle* o : road->gameObject()->GetComponentsInChildren<Obstacle>(true)) _obstacles.emplace_back(o);
  _props = road->GetComponent<PropsContainer>();
  for (const auto& part : road->PartsOfRoad())
    if (part && part->Type() == PartOfRoadType::Split) _splits.push_back(part);
}

void LevelObserver::Track() {
  if (!_roadFound) FindRoadContent();
  RoadMovement* mover = _mover.get();
  // Without a mover nothing below is copied, and the earlier values stay.
  if (!mover) return;
  if (levelStarted()) {
    if (_startTime < 0) _startTime = engine::Time::time();
    const engine::Vector3 p = mover->transform()->position();
    // Adds up the steps between frames, so curves count in full: positions at 0, 2 and 5 along a
    // line give 2 + 3 = 5. The first position only sets the starting point.
    if (_hasLastPosition) _distance += engine::Vector3::Distance(p, _lastMoverPosition);
    _lastMoverPosition = p;
    _hasLastPosition = true;
    PartOfRoad* part = mover->CurrentPart();
    // A part is listed when it differs from the last one, so staying on it for many frames adds
    // one entry.
    if (part && part != _lastPart.get()) {
      _lastPart = part;
      _parts.push_back(part->gameObject()->name());
    }
  }
  if (mover->IsEnded() && _endTime < 0) _endTime = engine::Time::time();
  if (const IOEnemyContainer* enemies = _enemies.get()) {
    // The list shrinks as rivals die; the most it ever held is how many there were.
    _rivalsAlive = static_cast<int>(enemies->AllEnemies().size());
    // With five rivals seen at first and three left, the total stays 5 and Report counts 2 as
    // eaten.
    _rivalsTotal = std::max(_rivalsTotal, _rivalsAlive);
  }
  if (const IOSize* p = power()) _arenaPower = p->Value();
  if (arenaStarted()) LookAtArena();
  _lastTime = engine::Time::time();
  if (_wonTime < 0 && Saw("FightWon")) _wonTime = _lastTime;
  _reachedEnd = mover->IsEnded();
  if (const Size* s = size()) _size = s->Value();
  if (const Reincarnator* re = reincarnator()) {
    _stage = re->CurrentStage();
    _maxStage = re->MaxStage();
  }
  // Counted anew each frame, so nothing is counted twice. A pickup or coin whose object no longer
  // exists counts as collected.
  _collected = 0;
  for (const auto& p : _pickups)
    if (!p || p->IsCollected()) ++_collected;
  _coinsCollected = 0;
  for (const auto& c : _coins)
    if (!c || c->IsCollected()) ++_coinsCollected;
  _levelMoney = levelMoney();
  if (const Game* g = _game.get(); g && g->level()) _obstaclesHit = g->level()->numberOfCollisions();
  if (const PropsContainer* props = _props.get()) {
    _propsTotal = props->AllProps();
    _propsSmashed = props->AllProps() - props->Count();
  }
  // Read once, when the win fixes it, as the win menu does.
  if (_coinsAtWin < 0 && Saw("FightWon")) {
    // The -1 set by Attach marks the amount as not yet taken; later changes to the level's money
    // don't alter it.
    _coinsAtWin = _levelMoney;
    // The one the win menu announced to the level; without a win menu, the prop set's own.
    if (const Game* g = _game.get(); g && g->level() && g->level()->multiplier() > 0) _multiplier = g->level()->multiplier();
    else if (const MoneyMultiplier* m = _moneyMultiplier.get()) _multiplier = m->CalculateMultiplier();
  }
}

// Searches the whole world, so it does so at most every half second of game time. The list can
// therefore still hold a building that exploded since the last look.
void LevelObserver::LookAtArena() {
  const double now = engine::Time::time();
  if (_buildingsSeen >= 0 && now - _buildingsSeen < 0.5) return;
  _buildingsSeen = now;
  _buildings.clear();
  for (IOElement* element : engine::World::Current()->FindObjectsOfType<IOElement>())
    if (auto* building = element->GetComponent<Explodeable>(); building && !building->isExploded())
      _buildings.emplace_back(building);
}

IOSize* LevelObserver::power() const {
  Character* g = glorm();
  return g ? g->GetComponent<IOSize>() : nullptr;
}

int LevelObserver::levelMoney() const {
  const MoneyOnLevel* m = _money.get();
  // When the money object is gone, the last copied amount answers, which keeps the figure right in
  // a report made after the scene was left.
  return m ? m->Value() : _levelMoney;
}

bool LevelObserver::levelStarted() const {
  const StartLevelHandler* s = _start.get();
  return s && s->isLevelStarted();
}

bool LevelObserver::roadEnded() const {
  const RoadMovement* m = _mover.get();
  return m && m->IsEnded();
}

GlormStateMachine* LevelObserver::stateMachine() const {
  const GlormContainer* c = _container.get();
  return c ? c->StateMachine() : nullptr;
}

// Asked of the container at each call, so a changed character is seen at once; size, power and
// reincarnator build on it and give null when there is none.
Character* LevelObserver::glorm() const {
  const GlormContainer* c = _container.get();
  return c ? c->character() : nullptr;
}

Size* LevelObserver::size() const {
  Character* g = glorm();
  return g ? g->GetComponent<Size>() : nullptr;
}

Reincarnator* LevelObserver::reincarnator() const {
  Character* g = glorm();
  return g ? g->GetComponent<Reincarnator>() : nullptr;
}

engine::Transform* LevelObserver::body() const {
  const GlormContainer* c = _container.get();
  return c ? c->GlormTransform() : nullptr;
}

bool LevelObserver::Saw(std::string_view event) const {
  return std::find(_events.begin(), _events.end(), event) != _events.end();
}

// The latest of the two events decides: died, revived, died is knocked out, died, revived is not.
bool LevelObserver::knockedOut() const {
  for (auto it = _events.rbegin(); it != _events.rend(); ++it) {
    if (*it == "GlormDied") return true;
    if (*it == "GlormRevived") return false;
  }
  return false;
}

// A road that has ended counts as the end only while neither a fight nor an arena has started, so
// this can turn false again when a fight begins after the road.
bool LevelObserver::over() const {
  return Saw("FightWon") || knockedOut() || (roadEnded() && !Saw("FightStarted") && !arenaStarted());
}

LevelReport LevelObserver::Report() const {
  LevelReport r;
  r.scene = _scene;
  r.levelNumber = _levelNumber;
  r.road = _roadName;
  r.distance = _distance;
  if (_startTime >= 0) {
    // Two different spans: with the start at 2, the road's end at 30 and the win at 45, seconds is
    // 28 and playSeconds is 43. Without a win, playSeconds runs to the last tracked frame, not to
    // the present time, which may already belong to the next scene.
    r.seconds = static_cast<float>((_endTime >= 0 ? _endTime : engine::Time::time()) - _startTime);
    r.playSeconds = static_cast<float>((_wonTime >= 0 ? _wonTime : _lastTime) - _startTime);
  }
  r.finalSize = _size;
  r.finalStage = _stage;
  r.maxStage = _maxStage;
  r.pickupsTotal = static_cast<int>(_pickups.size());
  r.pickupsCollected = _collected;
  r.coinsTotal = static_cast<int>(_coins.size());
  r.coinsCollected = _coinsCollected;
  r.levelMoney = levelMoney();
  r.obstaclesHit = _obstaclesHit;
  r.propsSmashed = _propsSmashed;
  r.propsTotal = _propsTotal;
  r.multiplier = _multiplier;
  r.reachedEnd = _reachedEnd;
  r.category = _category;
  r.won = Saw("FightWon");
  // Turns the -1 of a level that was not won into 0.
  r.coinsAtWin = std::max(0, _coinsAtWin);
  r.deaths = static_cast<int>(std::count(_events.begin(), _events.end(), "GlormDied"));
  r.revives = static_cast<int>(std::count(_events.begin(), _events.end(), "GlormRevived"));
  r.rivalsTotal = _rivalsTotal;
  r.rivalsEaten = _rivalsTotal - _rivalsAlive;
  r.arenaPower = _rivalsTotal > 0 ? _arenaPower : 0;
  r.partsRidden = _parts;
  r.hubEvents = _events;
  return r;
}

}  // namespace game
