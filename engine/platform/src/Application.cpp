/*
 * Answers questions about the running game and its device from one process-wide state behind a
 * mutex, plus two atomics for the quit request. Paths, language, device id and model are worked
 * out on first request and cached, with an empty string meaning not known yet; screen, safe area
 * and focus are plain values that their setters replace. Environment variables come before
 * built-in defaults when folders are chosen. The mutex is not recursive, so a method that needs
 * another public getter calls it without holding the lock.
 */
#include <engine/platform/Application.h>
#include <engine/platform/DeviceId.h>
#include <engine/platform/Log.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {
namespace {

// Also names the default data folder and keys the device id, so changing it moves saved data and
// alters ids derived from the machine-id file.
constexpr const char* kIdentifier = "com.nerrin.glorm";
constexpr const char* kVersion = "1.0.0";
constexpr Vector2Int kDefaultScreen{720, 1280};

struct State {
  std::mutex mutex;
  std::string dataPath;  // empty until first asked for
  std::string contentPath;
  std::string streamingAssetsPath;
  std::string language;
  std::string deviceId;
  std::string deviceModel;
  Vector2Int screen = kDefaultScreen;
  // Stays unset until SetSafeArea, so safeArea() can tell a chosen area from the full screen.
  std::optional<Rect> safeArea;
  bool focused = true;
};

// Built on first call, which the language makes thread-safe, so it also works from other static
// initialisers.
State& S() {
  static State s;
  return s;
}

std::atomic<bool> gQuitRequested{false};
std::atomic<int> gExitCode{0};

// Unset and set-but-empty variables both come back empty, so callers fall through to the next
// choice in either case.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string DefaultDataPath() {
  // Used exactly as given; the identifier is appended only to the shared base folder below, so
  // HOME=/home/u gives /home/u/.local/share/ plus the identifier.
  if (std::string dir = Env("GLORM_DATA_DIR"); !dir.empty()) return dir;
  std::string base = Env("XDG_DATA_HOME");
  if (base.empty()) {
    std::string home = Env("HOME");
    base = (home.empty() ? std::string(".") : home) + "/.local/share";
  }
  return base + "/" + kIdentifier;
}

std::string FindContentPath() {
  if (std::string dir = Env("GLORM_CONTENT_DIR"); !dir.empty()) return dir;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Build trees put the executable a few folders below the source root.
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      // For /a/build/game this tries /a/build/content, then /a/content, then /content. The
      // error_code overload makes an unreadable folder count as no match instead of throwing.
      if (fs::is_directory(dir / "content", ec)) return (dir / "content").string();
      // The root is its own parent, so without this stop the walk would never end.
      if (dir == dir.root_path()) break;
    }
  }
  return "content";
}

void EnsureFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) Log::Warning("Application: cannot create the data folder " + path + ": " + ec.message());
}

// A file that cannot be opened gives an empty string, as does a blank first line, which lets
// deviceModel() use one fallback for both.
std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

}  // namespace

const std::string& Application::persistentDataPath() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.dataPath.empty()) {
    s.dataPath = DefaultDataPath();
    EnsureFolder(s.dataPath);
  }
  return s.dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.dataPath = std::move(path);
  if (!s.dataPath.empty()) EnsureFolder(s.dataPath);
}

const std::string& Application::contentPath() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.contentPath.empty()) {
    s.contentPath = FindContentPath();
    s.streamingAssetsPath = s.contentPath + "/StreamingAssets";
  }
  return s.contentPath;
}

const std::string& Application::streamingAssetsPath() {
  // Called for its side effect: it fills both paths together, and it takes the lock itself.
  contentPath();
  return S().streamingAssetsPath;
}

void Application::SetContentPath(std::string path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.contentPath = std::move(path);
  // An empty path clears both strings, so the next contentPath() searches again.
  s.streamingAssetsPath = s.contentPath.empty() ? std::string() : s.contentPath + "/StreamingAssets";
}

const std::string& Application::version() {
  static const std::string v = kVersion;
  return v;
}

const std::string& Application::identifier() {
  static const std::string id = kIdentifier;
  return id;
}

RuntimePlatform Application::platform() { return RuntimePlatform::LinuxPlayer; }
std::string Application::platformName() { return "LinuxPlayer"; }
bool Application::isMobilePlatform() { return false; }

std::string Application::LanguageFromLocale(std::string_view locale) {
  if (locale.size() < 2 || locale == "C" || locale.starts_with("C.") || locale == "POSIX") return "en";
  char a = static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0])));
  char b = static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])));
  bool letters = a >= 'a' && a <= 'z' && b >= 'a' && b <= 'z';
  // Three-letter codes ("fil_PH") have no two-letter form to give.
  bool ends = locale.size() == 2 || locale[2] == '_' || locale[2] == '-' || locale[2] == '.' || locale[2] == '@';
  // "pt_BR.UTF-8" passes with 'p', 't' and the '_' after them; "fil_PH" fails because its third
  // character is another letter.
  if (!letters || !ends) return "en";
  return std::string{a, b};
}

const std::string& Application::systemLanguage() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.language.empty()) {
    // POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      locale = Env(name);
      if (!locale.empty()) break;
    }
    s.language = LanguageFromLocale(locale);
  }
  return s.language;
}

const std::string& Application::deviceUniqueIdentifier() {
  // Fetched before locking, since persistentDataPath() takes the same mutex and would deadlock. It
  // also makes sure the folder for the fallback id was set up.
  const std::string& folder = persistentDataPath();
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.deviceId.empty()) s.deviceId = DeviceId::Derive("/etc/machine-id", folder, kIdentifier);
  return s.deviceId;
}

const std::string& Application::deviceModel() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.deviceModel.empty()) {
    s.deviceModel = ReadFirstLine("/sys/class/dmi/id/product_name");
    if (s.deviceModel.empty()) s.deviceModel = "Desktop";
  }
  return s.deviceModel;
}

Vector2Int Application::screenSize() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.screen;
}

void Application::SetScreenSize(Vector2Int size) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.screen = size;
}

Rect Application::safeArea() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.safeArea) return *s.safeArea;
  // Computed on each call rather than stored, so it tracks later SetScreenSize() calls.
  return {0, 0, static_cast<float>(s.screen.x), static_cast<float>(s.screen.y)};
}

void Application::SetSafeArea(Rect area) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.safeArea = area;
}

ScreenOrientation Application::orientation() {
  Vector2Int size = screenSize();
  // A square screen counts as portrait; the upside-down and right-hand values are never reported.
  return size.y >= size.x ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

bool Application::isFocused() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.focused;
}

void Application::SetFocused(bool focused) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.focused = focused;
}

void Application::Quit(int exitCode) {
  // Stored before the flag, so a thread that sees the request also sees its exit code.
  gExitCode = exitCode;
  gQuitRequested = true;
}

bool Application::quitRequested() { return gQuitRequested; }
int Application::exitCode() { return gExitCode; }

void Application::ResetQuit() {
  gQuitRequested = false;
  gExitCode = 0;
}

}  // namespace engine
