#pragma once
// What the monster's body needs of the things it runs into and of the level's coins:
// obstacles, smashable props, arena buildings, coins and the level money. Those
// components implement these, so the body builds before (and without) them.
#include <game/economy/ILevelMoney.h>
#include <game/world/ICoin.h>
#include <game/world/IMoneyCollector.h>
#include <game/world/IObstacle.h>

namespace game {

/// Anything the monster can smash.
class ISmashable {
 public:
  virtual ~ISmashable() = default;
  virtual void Explode() = 0;
};

/// Explodeable: a smashable prop that stands until the monster is big enough and
/// then gives growth.
class IStagedSmashable : public ISmashable {
 public:
  /// The lowest reincarnation stage (1-based) whose contact smashes it.
  virtual int MinStageForExplode() const = 0;
  virtual float AddingSize() const = 0;
};

/// IOElement: an arena building; eating it multiplies the arena power's scale.
class IArenaElement {
 public:
  virtual ~IArenaElement() = default;
  virtual float IncreaseValue() const = 0;
};

/// IOSize: the arena power counter of a creature.
class IArenaPower {
 public:
  virtual ~IArenaPower() = default;
  /// One more eaten; the scale is multiplied by `factor`.
  virtual void Increase(float factor) = 0;
};

}  // namespace game
