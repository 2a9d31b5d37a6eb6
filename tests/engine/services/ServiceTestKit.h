/*
 * Both helper classes work by scope: the constructor sets up and the destructor undoes, so a test
 * that stops at a failed assertion still cleans up. ScratchFolder supplies paths for WriteFile and
 * ReadFile, and LogCapture gathers messages from its construction on, so create it before the code
 * whose output matters.
 */
#pragma once
// Small helpers for the services tests: a scratch data folder and a log capture.
#include <engine/platform/Log.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine::test {

class ScratchFolder {
 public:
  ScratchFolder() {
    // This is null outside a running test, so a ScratchFolder must be created within one.
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _path = std::filesystem::temp_directory_path() /
            ("glorm-services-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    // Clears what an earlier run may have left under the same path.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~ScratchFolder() { std::filesystem::remove_all(_path); }
  std::string str() const { return _path.string(); }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  // The temporary stream closes at the end of the statement, so the text can be read back at once.
  std::ofstream(p, std::ios::binary) << text;
}

/// Everything written to the platform log while it lives, one string per message.
class LogCapture {
 public:
  LogCapture() {
    Log::SetConsoleEcho(false);
    // The listener holds `this`, so it has to be removed before the object goes.
    _id = Log::AddListener([this](std::string_view m, std::string_view st, LogType) {
      _lines.push_back(std::string(m) + std::string(st));
    });
  }
  ~LogCapture() {
    Log::RemoveListener(_id);
    Log::SetConsoleEcho(true);
  }
  const std::vector<std::string>& lines() const { return _lines; }
  std::string all() const {
    std::string s;
    for (const auto& l : _lines) s += l + "\n";
    return s;
  }
  // Searches the joined text, so a match may span two messages.
  bool Contains(const std::string& part) const { return all().find(part) != std::string::npos; }

 private:
  uint64_t _id = 0;
  std::vector<std::string> _lines;
};

}  // namespace engine::test
