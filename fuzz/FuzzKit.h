#pragma once
// What the fuzz targets share: a property check that aborts (so libFuzzer keeps the
// input and the replay test fails), a quiet log that remembers what was said, and a
// scratch folder for the readers that only take a file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzkit {

/// Aborts with `what` when a property does not hold.
void Check(bool ok, const char* what);

/// Silences the console and keeps every log line written while it lives.
class LogTap {
 public:
  LogTap();
  ~LogTap();
  LogTap(const LogTap&) = delete;
  LogTap& operator=(const LogTap&) = delete;
  const std::vector<std::string>& lines() const { return _lines; }
  int warnings() const { return _warnings; }
  int errors() const { return _errors; }

 private:
  std::vector<std::string> _lines;
  int _warnings = 0;
  int _errors = 0;
  uint64_t _listener = 0;
};

/// A folder of this process's own, on a memory file system where there is one (the
/// readers are run thousands of times a second), removed at exit.
const std::string& Scratch();
/// Writes `data` to Scratch()/name and returns the file's path.
std::string WriteScratch(const std::string& name, std::string_view data);
std::string ReadFile(const std::string& path);

}  // namespace fuzzkit
