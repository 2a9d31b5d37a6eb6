/*
 * Steers the monster sideways on the road, keeping it within the borders.
 */
#include <game/monster/MoveState.h>

#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/math/Mathf.h>

namespace game {

void MoveState::Fields(engine::FieldVisitor& f) { f("_offsetBorder", _offsetBorder); }

void MoveState::Init(engine::Transform* glormTransform) { _glormTransform = glormTransform; }

void MoveState::SetRoadWidth(float roadWidth) { _roadWidth = _offsetBorder + roadWidth * 0.5f; }

void MoveState::Move(float nextPositionX) {
  engine::Transform* body = _glormTransform.get();
  if (!body) return;
  engine::Vector3 p = body->localPosition();
  p.x = engine::Mathf::Clamp(nextPositionX, -_roadWidth, _roadWidth);
  body->SetLocalPosition(p);
  // Clears any turn left by free movement.
  body->SetLocalRotation(engine::Quaternion::identity());
}

}  // namespace game

using game::MoveState;
ENGINE_REGISTER_COMPONENT(MoveState)
