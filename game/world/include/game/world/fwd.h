#pragma once
// Forward declarations of the world's collectable objects.

namespace game {

class CollectableObject;
class IncreaseableObject;

}  // namespace game
