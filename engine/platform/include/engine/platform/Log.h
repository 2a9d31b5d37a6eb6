#pragma once
// The platform log: every message, warning, error and exception goes through
// here, and every listener hears each one (the plugin's logging manager is one).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Message = 0, Warning = 1, Error = 2, Exception = 3, Assert = 4 };

const char* LogTypeName(LogType type);

class Log {
 public:
  using Listener = std::function<void(std::string_view message, std::string_view stackTrace, LogType type)>;

  static void Message(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  /// An exception that reached the top of a callback; `stackTrace` is free text.
  static void Exception(std::string_view text, std::string_view stackTrace = {});
  static void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

  /// Listeners are called synchronously, in the order they were added.
  static uint64_t AddListener(Listener listener);
  static void RemoveListener(uint64_t id);

  /// Every text is cleaned before it is echoed or heard: ill-formed UTF-8 becomes U+FFFD, then
  /// the filter runs (the services install one that blanks known secrets, so neither the
  /// console nor a log file a listener writes ever shows them). A filter returns true when it
  /// changed the text, with the new text in `out`; ordinary lines pass without a copy.
  using Filter = std::function<bool(std::string_view text, std::string& out)>;
  /// Empty clears it.
  static void SetFilter(Filter filter);
  /// What a listener would hear for `text`: `text` itself, or the cleaned text in `scratch`.
  static std::string_view Clean(std::string_view text, std::string& scratch);
  static std::string Clean(std::string_view text);

  /// Echo to the process's stderr (on by default; tests may turn it off).
  static void SetConsoleEcho(bool on);
  /// Errors, exceptions and asserts since start or the last reset.
  static int ErrorCount();
  static void ResetErrorCount();
};

}  // namespace engine
