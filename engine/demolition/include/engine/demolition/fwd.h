#pragma once
// Forward declarations, so headers that only pass demolition objects around stay light.
#include <cstdint>

namespace engine {

struct FractureSettings;
struct FracturePiece;
struct FractureResult;
enum class FractureStatus : uint8_t;
enum class FractureState : uint8_t;
class FractureEntry;
class FractureCache;
struct DebrisDef;
struct BreakDef;
struct AuthoredPiece;
class DebrisSet;
class DebrisPool;

}  // namespace engine
