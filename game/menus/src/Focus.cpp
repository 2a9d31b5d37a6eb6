/*
 * Keeps its object in place while the road swaps its parts: the position is saved when a switch
 * starts and put back when it is done.
 */
#include <game/levels/RoadContracts.h>
#include <game/menus/Focus.h>

#include <engine/core/Fields.h>
#include <engine/core/Transform.h>

namespace game {

void Focus::Fields(engine::FieldVisitor& f) { f("_roadMovement", _roadMovement); }

void Focus::OnEnabled() {
  if (IRoadPartSwitchSource* road = _roadMovement.get()) {
    road->partOfRoadStartSwitching().Subscribe(this, &Focus::OnPartOfRoadStartSwitching);
    road->partOfRoadSwitched().Subscribe(this, &Focus::OnPartOfRoadSwitched);
  }
}

void Focus::OnDisabled() {
  if (IRoadPartSwitchSource* road = _roadMovement.get()) {
    road->partOfRoadStartSwitching().Unsubscribe(this, &Focus::OnPartOfRoadStartSwitching);
    road->partOfRoadSwitched().Unsubscribe(this, &Focus::OnPartOfRoadSwitched);
  }
}

void Focus::OnPartOfRoadStartSwitching() { _lastPostion = transform()->position(); }

// Relies on a start event having come first; otherwise the field would still hold its initial
// value or the position from an earlier switch.
void Focus::OnPartOfRoadSwitched() { transform()->SetPosition(_lastPostion); }

}  // namespace game

using game::Focus;
ENGINE_REGISTER_COMPONENT(Focus)
