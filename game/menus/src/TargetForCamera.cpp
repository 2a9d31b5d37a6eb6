/*
 * Hands one field, _transform, to the engine's field visitor and registers the component.
 */
#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <game/menus/TargetForCamera.h>

using game::TargetForCamera;

namespace game {

void TargetForCamera::Fields(engine::FieldVisitor& f) { f("_transform", _transform); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(TargetForCamera)
