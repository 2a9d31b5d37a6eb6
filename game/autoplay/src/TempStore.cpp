/*
 * Moves the engine's persistent data path to another folder on construction and back on
 * destruction. Both ways PlayerPrefs is closed before the path changes and reloaded after it, so
 * the preferences in use match the current folder.
 */
#include "TempStore.h"

#include <engine/platform/Application.h>
#include <engine/platform/PlayerPrefs.h>

#include <filesystem>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace game::autoplay_detail {

TempStore::TempStore(const std::string& folder) : _previous(engine::Application::persistentDataPath()) {
  _remove = folder.empty();
  // The process id and a random number below 1000000 keep parallel runs in separate folders.
  const fs::path dir = !folder.empty() ? fs::path(folder)
                                       : fs::temp_directory_path() / ("glorm-autoplay-" + std::to_string(getpid()) + "-" +
                                                                      std::to_string(std::random_device{}() % 1000000));
  fs::create_directories(dir);
  _folder = dir.string();
  engine::PlayerPrefs::Close();
  engine::Application::SetPersistentDataPath(_folder);
  engine::PlayerPrefs::Reload();
}

TempStore::~TempStore() {
  engine::PlayerPrefs::Close();
  engine::Application::SetPersistentDataPath(_previous);
  engine::PlayerPrefs::Reload();
  std::error_code ec;
  // The error_code overload keeps a failed delete from throwing out of the destructor.
  if (_remove) fs::remove_all(_folder, ec);
}

}  // namespace game::autoplay_detail
