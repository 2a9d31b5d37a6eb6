/*
 * Hands the monster over from the road to free movement when the level events report that the end
 * platform has started. It listens only while enabled, so an event raised while it is disabled is
 * missed and not replayed later. Without a movement switcher the event has no effect.
 */
#include <game/road/EndPlatformRoadCrossing.h>
#include <game/road/MovementSwitcher.h>

#include <engine/core/Fields.h>
#include <game/levels/LevelEvents.h>

namespace game {

void EndPlatformRoadCrossing::Fields(engine::FieldVisitor& f) {
  f("_movementSwitcher", _movementSwitcher)("_levelEvents", _levelEvents);
}

void EndPlatformRoadCrossing::OnEnabled() {
  if (LevelEvents* e = _levelEvents.get()) e->IOPlatformStarted.Subscribe(this, &EndPlatformRoadCrossing::OnIOPlatformStarted);
}

void EndPlatformRoadCrossing::OnDisabled() {
  if (LevelEvents* e = _levelEvents.get())
    e->IOPlatformStarted.Unsubscribe(this, &EndPlatformRoadCrossing::OnIOPlatformStarted);
}

void EndPlatformRoadCrossing::OnIOPlatformStarted() {
  if (MovementSwitcher* s = _movementSwitcher.get()) s->EnableFreeMovement();
}

}  // namespace game

using game::EndPlatformRoadCrossing;
ENGINE_REGISTER_COMPONENT(EndPlatformRoadCrossing)
