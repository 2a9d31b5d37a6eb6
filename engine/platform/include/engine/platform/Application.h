#pragma once
// Facts about the application and the device, and quitting.
#include <engine/math/Vector.h>

#include <string>
#include <string_view>

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  friend constexpr bool operator==(Rect, Rect) = default;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

class Application {
 public:
  /// Writable folder that survives restarts, created on first use: $GLORM_DATA_DIR if set,
  /// else $XDG_DATA_HOME (or ~/.local/share) + "/" + identifier().
  static const std::string& persistentDataPath();
  /// Read-only content shipped with the game: $GLORM_CONTENT_DIR, else the nearest
  /// content/ folder beside the executable or above it, else ./content.
  static const std::string& contentPath();
  /// Raw files shipped as they are: contentPath() + "/StreamingAssets".
  static const std::string& streamingAssetsPath();
  static void SetContentPath(std::string path);
  static const std::string& version();
  static const std::string& identifier();
  static RuntimePlatform platform();
  static std::string platformName();
  static bool isMobilePlatform();
  /// Two-letter system language from LC_ALL, LC_MESSAGES or LANG ("en" when unknown).
  static const std::string& systemLanguage();
  /// "de_DE.UTF-8" -> "de"; "C", "POSIX" and anything unreadable -> "en".
  static std::string LanguageFromLocale(std::string_view locale);
  /// 32 hex digits, the same on every run on this machine.
  static const std::string& deviceUniqueIdentifier();
  /// From /sys/class/dmi/id/product_name; "Desktop" when the machine does not say.
  static const std::string& deviceModel();

  /// Pixels; 720x1280 (the phone's portrait) until the window owner sets it.
  static Vector2Int screenSize();
  static void SetScreenSize(Vector2Int size);
  /// The whole screen unless set; a new screen size without a set area follows it.
  static Rect safeArea();
  static void SetSafeArea(Rect area);
  /// Portrait while the screen is at least as tall as wide.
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
