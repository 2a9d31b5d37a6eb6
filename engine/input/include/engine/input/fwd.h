#pragma once
// Forward declarations so headers that only pass input types around stay light.

namespace engine {

enum class KeyCode;
enum class TouchPhase;
struct Touch;
class Input;
class InputInjector;
class DesktopInput;
struct DesktopEvents;

}  // namespace engine
