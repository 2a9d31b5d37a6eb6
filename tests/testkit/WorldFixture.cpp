/*
 * Gives each test its own temporary folders and an engine world running on them. The constructor
 * sets the engine's static state (paths, quit flag, prefs, random seed) before it creates the
 * world, and teardown drops the world before closing the prefs. A log listener fills the list that
 * errorCount later scans.
 */
#include "testkit/WorldFixture.h"

#include <engine/core/Random.h>
#include <engine/core/Resources.h>
#include <engine/core/Time.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>

#include <atomic>
#include <fstream>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testkit {

TempDir::TempDir() {
  static std::atomic<int> n{0};
  // The counter separates folders within one process, the pid separates parallel processes.
  _path = fs::temp_directory_path() /
          ("glorm-test-" + std::to_string(getpid()) + "-" + std::to_string(n++) + "-" +
           std::to_string(std::random_device{}() % 100000));
  fs::create_directories(_path);
}

TempDir::~TempDir() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(_path, ec);
}

void TempDir::Write(const std::string& rel, const std::string& text) const {
  fs::path p = _path / rel;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

WorldFixture::WorldFixture(bool useRepoContent)
    : _repoContent(useRepoContent), _log(std::make_shared<std::vector<std::string>>()) {
  engine::Log::SetConsoleEcho(false);
  engine::Application::SetPersistentDataPath(_data.str());
  engine::Application::SetContentPath(useRepoContent ? std::string(GLORM_CONTENT_DIR) : _content.str());
  engine::Application::ResetQuit();
  engine::PlayerPrefs::Reload();
  engine::Random::InitState(1234);
  // The listener holds its own shared pointers, not the fixture.
  auto log = _log;
  auto keep = _keepLog;
  _listener = engine::Log::AddListener([log, keep](std::string_view msg, std::string_view, engine::LogType t) {
    // The letters follow LogType's numeric order, and errorCount relies on them.
    if (*keep) log->push_back(std::string(1, "MWEXA"[static_cast<int>(t)]) + ": " + std::string(msg));
  });
  _world = std::make_unique<engine::World>();
}

WorldFixture::~WorldFixture() {
  _world.reset();
  engine::PlayerPrefs::Close();
  // Removed last, so lines logged during teardown still reach the list.
  engine::Log::RemoveListener(_listener);
}

void WorldFixture::Tick(int frames, float dt) { _world->Run(frames, dt); }

void WorldFixture::RunFor(float seconds, float dt) {
  // Rounds to the nearest frame: 0.3 s at 1/60 gives 18, even if the quotient lands just below.
  int frames = static_cast<int>(seconds / dt + 0.5f);
  _world->Run(frames, dt);
}

// The random seed is not reset, and log lines carry over.
void WorldFixture::Restart() {
  _world.reset();
  engine::PlayerPrefs::Close();
  engine::PlayerPrefs::Reload();
  _world = std::make_unique<engine::World>();
}

int WorldFixture::errorCount() const {
  int n = 0;
  for (auto& l : *_log) n += (l[0] == 'E' || l[0] == 'X' || l[0] == 'A') ? 1 : 0;
  return n;
}

}  // namespace testkit
