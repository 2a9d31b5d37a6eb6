/*
 * Gives the fuzz targets a property check, a log listener and files in a per-process scratch
 * folder. The folder is made on first use, when folders left by dead processes are swept away, and
 * an exit handler removes it. Reads and writes go by path, so a target can hand the same path to
 * the reader it tests.
 */
#include "FuzzKit.h"

#include <engine/platform/Log.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fuzzkit {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

LogTap::LogTap() {
  engine::Log::SetConsoleEcho(false);
  // The listener holds `this`, so the destructor must remove it before the tap's memory goes.
  _listener = engine::Log::AddListener([this](std::string_view message, std::string_view, engine::LogType type) {
    _lines.emplace_back(message);
    if (type == engine::LogType::Warning) ++_warnings;
    if (type >= engine::LogType::Error) ++_errors;
  });
}

LogTap::~LogTap() { engine::Log::RemoveListener(_listener); }

namespace {

// A crashed run leaves its folder behind: the next run clears those of dead processes.
void RemoveLeftovers(const fs::path& base) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(base, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("glorm-fuzz-", 0) != 0) continue;
    // The prefix is 11 characters long, so "glorm-fuzz-4321" gives 4321; a name without a number
    // gives 0 and is left alone.
    const long pid = std::strtol(name.c_str() + 11, nullptr, 10);
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH means it is gone; a
    // failure such as EPERM means it lives under another user, so its folder stays.
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(e.path(), ec);
  }
}

}  // namespace

const std::string& Scratch() {
  // Never destroyed: the clean-up at exit still needs it after static destructors ran.
  static const std::string* folder = [] {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    RemoveLeftovers(base);
    fs::path dir = base / ("glorm-fuzz-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // By the time this runs the static is set, so calling Scratch() just returns the folder and
    // does not create it again.
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Scratch(), ignored);
    });
    return new std::string(dir.string());
  }();
  return *folder;
}

std::string WriteScratch(const std::string& name, std::string_view data) {
  std::string path = (fs::path(Scratch()) / name).string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  // The stream closes on return, which flushes the data before the caller can open the path.
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace fuzzkit
