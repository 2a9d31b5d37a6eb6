#pragma once
// What the level flow needs of the road (road templates, spawner, mover, movement
// switch, end platform). The road's components implement these, so this library
// builds without them.
#include <engine/core/Event.h>
#include <game/levels/LevelTypes.h>

namespace engine {
class Template;
}

namespace game {

/// On the root of a road template (Road): which kind of monster plays the road.
class ILevelTypeSource {
 public:
  virtual ~ILevelTypeSource() = default;
  virtual LevelType levelType() const = 0;
};

/// RoadSpawner: builds the level's road from its template, once per level scene.
class IRoadSpawner {
 public:
  virtual ~IRoadSpawner() = default;
  virtual void Spawn(const engine::Template* roadTemplate) = 0;
  /// An obstacle on the road hit the monster: counted for the level.
  virtual void IncreaseNumberCollision() = 0;
  /// Raised each time an obstacle damages the monster.
  virtual engine::EventSink<>& changedNumberCollision() = 0;
};

/// RoadMovement: raised once when the monster reaches the end of the last part.
class IRoadEndSource {
 public:
  virtual ~IRoadEndSource() = default;
  virtual engine::EventSink<>& endReached() = 0;
};

/// RoadMovement: raised as the mover leaves the end of one road part, and again once it
/// stands at the start of the next.
class IRoadPartSwitchSource {
 public:
  virtual ~IRoadPartSwitchSource() = default;
  virtual engine::EventSink<>& partOfRoadStartSwitching() = 0;
  virtual engine::EventSink<>& partOfRoadSwitched() = 0;
};

/// MovementSwitcher: between road movement and free (joystick) movement.
class IMovementSwitcher {
 public:
  virtual ~IMovementSwitcher() = default;
  virtual void EnableRoadMovement() = 0;
  virtual void EnableFreeMovement() = 0;
  virtual engine::EventSink<>& roadMovementEnabled() = 0;
  virtual engine::EventSink<>& freeMovementEnabled() = 0;
};

/// EndPlatform: the arena's or bonus finish reports a win.
class IEndPlatform {
 public:
  virtual ~IEndPlatform() = default;
  virtual engine::EventSink<>& won() = 0;
};

}  // namespace game
