/*
 * Gives a camera the transform to aim at: the one set in the scene, or the object's own when none
 * is set.
 */
#include <game/fight/TargetForCamera.h>

#include <engine/core/Fields.h>
#include <engine/core/Transform.h>

namespace game {

void TargetForCamera::Fields(engine::FieldVisitor& f) { f("_transform", _transform); }

engine::Transform* TargetForCamera::Target() const {
  if (engine::Transform* t = _transform.get()) return t;
  return transform();
}

}  // namespace game

using game::TargetForCamera;
ENGINE_REGISTER_COMPONENT(TargetForCamera)
