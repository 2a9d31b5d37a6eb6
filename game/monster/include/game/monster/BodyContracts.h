#pragma once
// What the monster's body needs of the things it runs into and of the level's coins:
// obstacles, smashable props, arena buildings, coins and the level money. Those
// components implement these, so the body builds before (and without) them.
#include <game/economy/ILevelMoney.h>

namespace game {

/// Obstacle: hurts the monster on contact.
class IObstacle {
 public:
  virtual ~IObstacle() = default;
  /// The size change the contact costs (negative shrinks; 0 when disarmed). Counts the
  /// collision for the level when non-zero, so call it only when the hit takes effect.
  virtual float ApplyDamage() = 0;
};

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

/// Coin: a pick-up worth one coin.
class ICoin {
 public:
  virtual ~ICoin() = default;
  /// False (and nothing happens) when it was already collected.
  virtual bool Collect() = 0;
};

/// MoneyCollector: the monster's side of picking up coins.
class IMoneyCollector {
 public:
  virtual ~IMoneyCollector() = default;
  virtual void Init(ILevelMoney* money) = 0;
  /// One coin into the level money.
  virtual void Collect() = 0;
};

}  // namespace game
