/*
 * Places one piece of scenery relative to a road: z is the distance along the path, x the shift
 * sideways and y the height. UpdateLocation stores the offsets it is given, so Refresh can repeat
 * the placement after the road changes.
 */
#include <game/world/EnvironmentObject.h>

#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/path/PathCreator.h>

namespace game {

void EnvironmentObject::Fields(engine::FieldVisitor& f) {
  f("_road", _road)("_position", _position)("_rotation", _rotation)("_positionOffset", _positionOffset)(
      "_rotationOffset", _rotationOffset);
}

void EnvironmentObject::UpdateLocation(engine::Vector3 positionOffset, engine::Vector3 rotationOffset) {
  const engine::PathCreator* road = _road.get();
  if (!road) return;
  _positionOffset = positionOffset;
  _rotationOffset = rotationOffset;
  const engine::VertexPath& path = road->path();
  // With _position.z at 10 and an offset of 5 the object stands 15 along the path; Loop wraps
  // distances beyond its end.
  const float distance = _position.z + positionOffset.z;
  engine::Transform* t = transform();
  t->SetPositionAndRotation(path.GetPointAtDistance(distance, engine::EndOfPathInstruction::Loop),
                            path.GetRotationAtDistance(distance, engine::EndOfPathInstruction::Loop));

  // Sideways along the unrolled right, so scenery on a banked stretch stays on the ground.
  const engine::Quaternion pathRotation = t->rotation();
  engine::Vector3 level = pathRotation.eulerAngles();
  level.z = 0;
  t->SetRotation(engine::Quaternion::Euler(level));
  t->SetPosition(t->position() + t->right() * (_position.x + positionOffset.x) +
                 engine::Vector3::up() * (_position.y + positionOffset.y));
  // The roll was dropped only for the shift, so the object still tilts with the road.
  t->SetRotation(pathRotation);

  t->SetEulerAngles(t->eulerAngles() + _rotation + rotationOffset);
}

void EnvironmentObject::Setup(engine::PathCreator* road) {
  // A null road leaves the present one in place.
  if (road) _road = road;
}

void EnvironmentObject::Refresh() {
  if (_road) UpdateLocation(_positionOffset, _rotationOffset);
}

}  // namespace game

using game::EnvironmentObject;
ENGINE_REGISTER_COMPONENT(EnvironmentObject)
