#pragma once
// Forward declarations for headers that only pass paths around.
#include <cstdint>

namespace engine {

class BezierPath;
class VertexPath;
class RoadMeshBuilder;
struct VertexPathSettings;
struct RoadMeshSettings;
enum class ControlMode : uint8_t;
enum class EndOfPathInstruction : uint8_t;
enum class NormalMode : uint8_t;

}  // namespace engine
