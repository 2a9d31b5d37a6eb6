/*
 * Starts the level once: switches to the configured movement, then raises LevelStarted, even when
 * no switcher is set.
 */
#include <engine/platform/Log.h>
#include <game/levels/StartLevelHandler.h>

using game::StartLevelHandler;

namespace game {

void StartLevelHandler::StartLevel() {
  if (_isLevelStarted) return;
  // Set before the event is raised, so a listener that calls StartLevel again returns at once.
  _isLevelStarted = true;
  if (IMovementSwitcher* switcher = _movementSwitcher.get()) {
    if (_startMovementType == MovementType::OnRoad)
      switcher->EnableRoadMovement();
    else
      switcher->EnableFreeMovement();
  } else {
    engine::Log::Warning("StartLevelHandler: no movement switcher is set; the monster will not move");
  }
  LevelStarted.Raise();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(StartLevelHandler)
ENGINE_REGISTER_METHOD(StartLevelHandler, StartLevel)
