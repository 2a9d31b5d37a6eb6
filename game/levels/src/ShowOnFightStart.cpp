/*
 * Keeps a canvas group invisible until the fight starts, then shows it; nothing here hides it
 * again.
 */
#include <game/levels/LevelEvents.h>
#include <game/levels/ShowOnFightStart.h>

#include <engine/core/World.h>
#include <engine/ui/CanvasGroup.h>

namespace game {

void ShowOnFightStart::OnCreated() {
  _group = GetComponent<engine::CanvasGroup>();
  SetShown(false);
}

// Subscribed for the object's whole life, like the start screen's hints.
void ShowOnFightStart::OnFirstFrame() {
  _events = engine::FindObjectOfType<LevelEvents>();
  if (_events) _events->FightStarted.Subscribe(this, &ShowOnFightStart::OnFightStarted);
}

void ShowOnFightStart::OnDestroyed() {
  // The hub may be destroyed before this object, so the reference is tested again here.
  if (_events) _events->FightStarted.Unsubscribe(this, &ShowOnFightStart::OnFightStarted);
}

void ShowOnFightStart::OnFightStarted() { SetShown(true); }

void ShowOnFightStart::SetShown(bool shown) {
  if (auto* g = _group.get()) {
    g->SetAlpha(shown ? 1.0f : 0.0f);
    // Off in both states, so the group does not catch pointer input even while visible.
    g->SetBlocksRaycasts(false);
  }
}

}  // namespace game

using game::ShowOnFightStart;
ENGINE_REGISTER_COMPONENT(ShowOnFightStart)
