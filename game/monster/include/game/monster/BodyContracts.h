#pragma once
// What the monster's body needs of the things it runs into and of the level's coins:
// obstacles, smashable props, arena buildings, coins and the level money. Those
// components implement these, so the body builds before (and without) them.
#include <game/economy/ILevelMoney.h>
#include <game/world/ICoin.h>
#include <game/world/IExploadeable.h>
#include <game/world/IMoneyCollector.h>
#include <game/world/IObstacle.h>

namespace game {

/// Smashable props: the contracts live with the explodeables (game/world), which the body
/// may see; ISmashable is the name the body's code knows them by.
using ISmashable = IExploadeable;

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
