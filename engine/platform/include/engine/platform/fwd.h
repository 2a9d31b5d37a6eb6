#pragma once
// Forward declarations of the platform module, for headers that only pass these around.

namespace engine {

class Application;
class BackgroundTasks;
class Clock;
class DeviceId;
class Haptics;
class Log;
class MainThread;
class PlayerPrefs;
struct CalendarTime;
struct JsonLimits;
struct Rect;
enum class LogType;
enum class RuntimePlatform;
enum class ScreenOrientation;

}  // namespace engine
