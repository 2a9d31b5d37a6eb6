#include <game/levels/HideOnLevelStart.h>
#include <game/levels/LevelEvents.h>

#include <engine/core/World.h>

namespace game {

// Subscribed for the object's whole life: once hidden it no longer gets enable callbacks.
// From creation, not the first frame: a finger may start the level in the scene's first frame.
void HideOnLevelStart::OnCreated() {
  _events = engine::FindObjectOfType<LevelEvents>();
  if (_events) _events->LevelStarted.Subscribe(this, &HideOnLevelStart::OnLevelStarted);
}

void HideOnLevelStart::OnDestroyed() {
  if (_events) _events->LevelStarted.Unsubscribe(this, &HideOnLevelStart::OnLevelStarted);
}

void HideOnLevelStart::OnLevelStarted() { gameObject()->SetActive(false); }

}  // namespace game

using game::HideOnLevelStart;
ENGINE_REGISTER_COMPONENT(HideOnLevelStart)
