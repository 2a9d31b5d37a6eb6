#pragma once
// A world for tests: a temporary persistent folder, a content folder (the
// repository's, or a temporary one the test writes into), fixed-dt frames and
// a fixed random seed.
#include <engine/core/World.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testkit {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return _path; }
  std::string str() const { return _path.string(); }
  /// Writes a file below the folder, creating folders on the way.
  void Write(const std::string& rel, const std::string& text) const;

 private:
  std::filesystem::path _path;
};

class WorldFixture {
 public:
  /// `useRepoContent`: point the content folder at the repository's content/.
  explicit WorldFixture(bool useRepoContent = false);
  ~WorldFixture();

  engine::World& world() { return *_world; }
  /// Runs `frames` frames of `dt` seconds.
  void Tick(int frames = 1, float dt = 1.0f / 60.0f);
  /// Simulated seconds at `dt` per frame.
  void RunFor(float seconds, float dt = 1.0f / 60.0f);
  const TempDir& data() const { return _data; }
  const TempDir& content() const { return _content; }
  /// Ends the world and starts a new one on the same folders (a restart).
  void Restart();
  /// Log lines (type letter + text) seen since the fixture started.
  const std::vector<std::string>& logLines() const { return *_log; }
  /// Stops (or resumes) keeping log lines. Every kept line is a string on the heap: a
  /// benchmark counting a steady frame's allocations turns this off so that it counts the
  /// game's, not the test's. The platform log itself still runs.
  void KeepLogLines(bool keep) { *_keepLog = keep; }
  int errorCount() const;

 private:
  TempDir _data;
  TempDir _content;
  bool _repoContent;
  std::unique_ptr<engine::World> _world;
  std::shared_ptr<std::vector<std::string>> _log;
  std::shared_ptr<bool> _keepLog = std::make_shared<bool>(true);
  uint64_t _listener = 0;
};

}  // namespace testkit
