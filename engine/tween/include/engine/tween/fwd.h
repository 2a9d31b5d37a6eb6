#pragma once
// Forward declarations for headers that only pass tweens around.

namespace engine {
class Tween;
class Sequence;
class TweenManager;
enum class Ease;
enum class LoopType;
}  // namespace engine
