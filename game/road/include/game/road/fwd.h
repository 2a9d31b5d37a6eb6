#pragma once
// Forward declarations of the road, for headers that only pass its parts around.
#include <cstdint>

namespace game {

enum class PartOfRoadType : int32_t;
class Road;
class RoadContainer;
class RoadSpawner;
class RoadMovement;
struct RoadMovementSpeed;
class RoadPositionCorrector;
class RoadTrigger;
class RoadWall;
class RoadMeshView;
class RoadColliderSetup;
class PartOfRoad;
class MovementSwitcher;
class BaseInput;
class InputInitializer;
class JoystickInput;
class MouseInput;
class TouchInput;
class Style;
class StyleSetup;
struct CityColors;
struct BackgroundColors;
struct RoadColors;

}  // namespace game
