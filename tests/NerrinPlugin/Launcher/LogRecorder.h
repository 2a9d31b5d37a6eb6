/*
 * A log listener registered in the constructor and removed in the destructor fills one list of
 * typed lines. Errors and Warnings filter that list and keep the order of arrival.
 */
#pragma once
// Records what reaches the platform log while it lives, with the console echo off.
#include <engine/platform/Log.h>

#include <string>
#include <vector>

namespace launcher_test {

struct LoggedLine {
  engine::LogType type;
  std::string text;
  friend bool operator==(const LoggedLine&, const LoggedLine&) = default;
};

class LogRecorder {
 public:
  LogRecorder() {
    engine::Log::SetConsoleEcho(false);
    _id = engine::Log::AddListener([this](std::string_view text, std::string_view, engine::LogType type) {
      // The text arrives as a view, so it is copied to stay valid after the callback returns.
      lines.push_back({type, std::string(text)});
    });
  }
  ~LogRecorder() {
    engine::Log::RemoveListener(_id);
    engine::Log::SetConsoleEcho(true);
  }
  // The listener holds this object's address and the destructor removes it by id. A copy would
  // remove the same listener a second time.
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  std::vector<std::string> Errors() const { return Of(engine::LogType::Error); }
  std::vector<std::string> Warnings() const { return Of(engine::LogType::Warning); }

  std::vector<LoggedLine> lines;

 private:
  std::vector<std::string> Of(engine::LogType type) const {
    std::vector<std::string> out;
    for (const LoggedLine& l : lines)
      if (l.type == type) out.push_back(l.text);
    return out;
  }
  uint64_t _id = 0;
};

}  // namespace launcher_test
