/*
 * Picks one of two level catalogues from a remote config value and keeps a single loaded Level
 * that callers share. The first Initialize builds it through Reinitialize and later calls hand out
 * the same one. Reinitialize swaps in a fresh load, so a pointer taken earlier still refers to the
 * old Level.
 */
#include <engine/core/Time.h>
#include <engine/platform/Log.h>
#include <engine/services/RemoteConfig.h>
#include <engine/services/Services.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/LevelInitializer.h>

#include <stdexcept>

using game::LevelInitializer;

namespace game {

const Levels* LevelInitializer::levels() {
  // The first choice sticks: Reinitialize reloads the level but gets the same catalogue back.
  if (_currentLevels) return _currentLevels;
  const std::string value = engine::Services::remoteConfig().GetValue(RoadTestKey, DefaultRoad);
  const bool alternative = value == SmoothRoad;
  const Levels* chosen = alternative ? _abLevels.get() : _levels.get();
  const Levels* other = alternative ? _levels.get() : _abLevels.get();
  if (!chosen && other) {
    // A remote value must never be able to leave the game without levels.
    engine::Log::Warning(std::string("LevelInitializer: the ") + (alternative ? "alternative" : "default") +
                         " level catalogue is not set; playing the other one");
    chosen = other;
  }
  if (!chosen) throw std::logic_error("LevelInitializer: no level catalogue is set.");
  _currentLevels = chosen;
  return _currentLevels;
}

std::shared_ptr<Level> LevelInitializer::Initialize() {
  if (!_level) Reinitialize();
  engine::Time::SetTargetFrameRate(60);
  engine::Log::SetConsoleEcho(false);
  return _level;
}

void LevelInitializer::Reinitialize() {
  auto level = std::make_shared<Level>(levels());
  JsonSaveLoad store;
  level->Load(store);
  // Assigned last, so an exception from levels() or Load leaves the previous Level in place.
  _level = std::move(level);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(LevelInitializer)
