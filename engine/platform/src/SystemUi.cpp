/*
 * Checks links and passes them, and alerts, to handlers the host installs; one mutex guards both
 * handlers, which are copied under it and called after its release.
 */
#include <engine/platform/SystemUi.h>

#include <engine/platform/Log.h>

#include <mutex>

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  SystemUi::UrlOpener opener;
  SystemUi::AlertPresenter presenter;
};

State& S() {
  static State s;
  return s;
}

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool SystemUi::IsOpenableUrl(const std::string& url) {
  if (url.size() > 4096) return false;
  // Unsigned, so UTF-8 bytes from 0x80 up pass instead of comparing as negative.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;  // no spaces or control characters
  return StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, "market://");
}

bool SystemUi::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("Not opening \"" + url.substr(0, 200) + "\": only http, https and market links are opened");
    return false;
  }
  UrlOpener opener;
  {
    std::lock_guard lock(S().mutex);
    opener = S().opener;
  }
  Log::Message("Opening URL: " + url);
  // With no opener set, a link that passed the check still counts as opened.
  return opener ? opener(url) : true;
}

void SystemUi::ShowAlert(const AlertDialog& alert) {
  AlertPresenter presenter;
  {
    std::lock_guard lock(S().mutex);
    // Copied so the presenter runs unlocked and may itself call SetAlertPresenter without
    // deadlocking.
    presenter = S().presenter;
  }
  Log::Message("Alert: " + alert.title + ": " + alert.message + " [" + alert.button + "]");
  if (presenter) presenter(alert);
}

void SystemUi::SetUrlOpener(UrlOpener opener) {
  std::lock_guard lock(S().mutex);
  S().opener = std::move(opener);
}

void SystemUi::SetAlertPresenter(AlertPresenter presenter) {
  std::lock_guard lock(S().mutex);
  S().presenter = std::move(presenter);
}

}  // namespace engine
