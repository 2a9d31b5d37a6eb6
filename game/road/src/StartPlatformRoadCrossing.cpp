/*
 * Switches the monster to road movement when it enters the road trigger while the start platform's
 * gates are open. The gates are looked at only at the moment of entry, so an entry made too early
 * is dropped and opening them later does not replay it.
 */
#include <game/road/MovementSwitcher.h>
#include <game/road/RoadTrigger.h>
#include <game/road/StartPlatform.h>
#include <game/road/StartPlatformRoadCrossing.h>

#include <engine/core/Fields.h>

namespace game {

void StartPlatformRoadCrossing::Fields(engine::FieldVisitor& f) {
  f("_roadTrigger", _roadTrigger)("_movementSwitcher", _movementSwitcher)("_startPlatform", _startPlatform);
}

void StartPlatformRoadCrossing::OnEnabled() {
  if (RoadTrigger* t = _roadTrigger.get()) t->GlormEntered.Subscribe(this, &StartPlatformRoadCrossing::OnGlormEntered);
}

void StartPlatformRoadCrossing::OnDisabled() {
  if (RoadTrigger* t = _roadTrigger.get()) t->GlormEntered.Unsubscribe(this, &StartPlatformRoadCrossing::OnGlormEntered);
}

void StartPlatformRoadCrossing::OnGlormEntered() {
  const StartPlatform* platform = _startPlatform.get();
  // Without a platform the crossing counts as closed.
  if (!platform || !platform->IsGatesOpen()) return;
  if (MovementSwitcher* s = _movementSwitcher.get()) s->EnableRoadMovement();
}

}  // namespace game

using game::StartPlatformRoadCrossing;
ENGINE_REGISTER_COMPONENT(StartPlatformRoadCrossing)
