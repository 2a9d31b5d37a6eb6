#pragma once
// Facts about the application and the device, and quitting.
#include <engine/math/Vector.h>

#include <string>

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  friend constexpr bool operator==(Rect, Rect) = default;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

class Application {
 public:
  /// Writable folder that survives restarts: $GLORM_DATA_DIR if set, else XDG data home + package id.
  static const std::string& persistentDataPath();
  /// Read-only content shipped with the game (the content/ folder on desktop).
  static const std::string& streamingAssetsPath();
  static const std::string& contentPath();
  static void SetContentPath(std::string path);
  static const std::string& version();
  static const std::string& identifier();
  static RuntimePlatform platform();
  static std::string platformName();
  static bool isMobilePlatform();
  /// Two-letter system language ("en" when unknown).
  static const std::string& systemLanguage();
  static const std::string& deviceUniqueIdentifier();
  static const std::string& deviceModel();

  static Vector2Int screenSize();
  static void SetScreenSize(Vector2Int size);
  static Rect safeArea();
  static void SetSafeArea(Rect area);
  static ScreenOrientation orientation();
  static bool isFocused();
  /// Set by the frame loop's owner; components hear it through their focus callbacks.
  static void SetFocused(bool focused);

  /// Asks the frame loop to end with this exit code.
  static void Quit(int exitCode = 0);
  static bool quitRequested();
  static int exitCode();
  static void ResetQuit();

  /// Tests point the persistent folder elsewhere (re-reads $GLORM_DATA_DIR when empty).
  static void SetPersistentDataPath(std::string path);
};

}  // namespace engine
