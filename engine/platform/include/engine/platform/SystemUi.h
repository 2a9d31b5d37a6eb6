#pragma once
// The few things only the operating system can show: a link in the browser or store, and a
// modal alert. Phones route them through their platform bridge; the desktop window opens
// links with the desktop's opener and alerts as a message box; headless runs and tests only
// log them. The window's owner installs the backend.
#include <functional>
#include <string>

namespace engine {

struct AlertDialog {
  std::string title;
  std::string message;
  std::string button = "OK";
};

class SystemUi {
 public:
  using UrlOpener = std::function<bool(const std::string& url)>;
  using AlertPresenter = std::function<void(const AlertDialog& alert)>;

  /// Opens an http(s) or store link; anything else is refused with a warning (a link from a
  /// server must never start a program or open a local file). False when refused or failed.
  static bool OpenUrl(const std::string& url);
  static void ShowAlert(const AlertDialog& alert);

  /// Empty restores the logging default.
  static void SetUrlOpener(UrlOpener opener);
  static void SetAlertPresenter(AlertPresenter presenter);

  /// The schemes OpenUrl passes on: http, https, market (Android's store).
  static bool IsOpenableUrl(const std::string& url);
};

}  // namespace engine
