/*
 * Turns the single end-of-road event into one of three outcomes, chosen by the level's end type: a
 * fight, an immediate win or the IO platform. LevelEvents subscribes to all three, so nothing here
 * knows who reacts.
 */
#include <game/levels/EndReachedRoadHandler.h>

using game::EndReachedRoadHandler;

namespace game {

void EndReachedRoadHandler::OnEnabled() {
  if (IRoadEndSource* road = _roadMovement.get())
    road->endReached().Subscribe(this, &EndReachedRoadHandler::OnEndReached);
}

void EndReachedRoadHandler::OnDisabled() {
  if (IRoadEndSource* road = _roadMovement.get())
    road->endReached().Unsubscribe(this, &EndReachedRoadHandler::OnEndReached);
}

void EndReachedRoadHandler::OnEndReached() {
  switch (_endLevelType) {
    case EndLevelType::Default:
      FightStarted.Raise();
      break;
    case EndLevelType::Bonus:
      LevelWon.Raise();
      break;
    case EndLevelType::IO:
      IOPlatformStarted.Raise();
      break;
  }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(EndReachedRoadHandler)
