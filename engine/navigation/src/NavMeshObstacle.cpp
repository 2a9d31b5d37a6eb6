/*
 * Ties an obstacle component to the NavigationSystem: enabling it carves it into the mesh,
 * disabling it takes it out, and Fields hands its settings to a visitor by name.
 */
#include <engine/core/Fields.h>
#include <engine/navigation/NavMeshObstacle.h>
#include <engine/navigation/NavigationSystem.h>

namespace engine {

void NavMeshObstacle::Fields(FieldVisitor& f) {
  f("_shape", _shape)("_center", _center)("_size", _size)("_radius", _radius)("_height", _height)(
      "_moveThreshold", _moveThreshold);
}

void NavMeshObstacle::OnEnabled() { NavigationSystem::Get().Carve(this); }

void NavMeshObstacle::OnDisabled() { NavigationSystem::Get().Uncarve(this); }

}  // namespace engine

using engine::NavMeshObstacle;
ENGINE_REGISTER_COMPONENT(NavMeshObstacle)
