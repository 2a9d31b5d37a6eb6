/*
 * Isolates tests that touch preferences or the log, by changing process-wide state in a
 * constructor and undoing it in the destructor. TempDataFolder redirects the data folder and
 * LogRecorder listens to the log with console echo off. Because that state is shared by the whole
 * process, two tests using them must not run at once on different threads.
 */
#pragma once
// Points the persistent data folder at a fresh temporary folder for one test and
// removes it afterwards, so no test sees another's preferences.
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

class TempDataFolder {
 public:
  // The process id separates concurrent runs, the counter separates folders within one run, and
  // the test name, reduced to letters, digits and underscores, tells a person whose folder it is.
  TempDataFolder() {
    static std::atomic<int> counter{0};
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->name()) : "free";
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    _path = std::filesystem::temp_directory_path() /
            ("glorm-platform-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
    // Closed before the path changes, so no open store stays tied to the former folder.
    PlayerPrefs::Close();
    // Copied because setenv may invalidate the pointer. An empty optional means the variable was
    // not set, and the destructor then unsets it.
    if (const char* old = std::getenv("GLORM_DATA_DIR")) _previousEnv = old;
    ::setenv("GLORM_DATA_DIR", _path.c_str(), 1);
    Application::SetPersistentDataPath(_path.string());
  }
  ~TempDataFolder() {
    PlayerPrefs::Close();
    if (_previousEnv) {
      ::setenv("GLORM_DATA_DIR", _previousEnv->c_str(), 1);
    } else {
      ::unsetenv("GLORM_DATA_DIR");
    }
    Application::SetPersistentDataPath("");
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_path, ec);
  }
  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
  std::optional<std::string> _previousEnv;
};

/// Records what reaches the platform log while it lives, and keeps expected errors
/// off the console.
class LogRecorder {
 public:
  struct Entry {
    LogType type;
    std::string text;
  };
  LogRecorder() {
    Log::SetConsoleEcho(false);
    // The listener holds this, so a recorder must stay where it was built. The text is copied
    // because a string_view does not own its characters.
    _id = Log::AddListener([this](std::string_view text, std::string_view, LogType type) {
      entries.push_back({type, std::string(text)});
    });
  }
  ~LogRecorder() {
    // Without this, the next log line would write into a destroyed object.
    Log::RemoveListener(_id);
    Log::SetConsoleEcho(true);
  }
  int Count(LogType type) const {
    int n = 0;
    for (auto& e : entries) n += e.type == type;
    return n;
  }
  std::vector<Entry> entries;

 private:
  uint64_t _id;
};

}  // namespace engine::testing
