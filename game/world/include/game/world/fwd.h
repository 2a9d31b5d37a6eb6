#pragma once
// Forward declarations of the world's collectable objects and obstacles.

namespace game {

class CollectableObject;
class Coin;
class CollisionAudio;
class ICoin;
class IMoneyCollector;
class IObstacle;
class IShapeCollider;
class IncreaseableObject;
class MoneyCollector;
class Obstacle;
class ObstacleZone;

}  // namespace game
