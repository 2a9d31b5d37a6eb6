/*
 * Keeps a row of copies of one template along a road. Rebuild reuses the children already there,
 * creates or removes objects until the count fits, and then places every one anew. It does nothing
 * unless the road and the template are set and _canInfluence is on.
 */
#include <game/world/EnvironmentObjects.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/path/PathCreator.h>

namespace game {

void EnvironmentObjects::Fields(engine::FieldVisitor& f) {
  f("_road", _road)("_canInfluence", _canInfluence)("_prefab", _prefab)("_count", _count)(
      "_offsetBetweenObjects", _offsetBetweenObjects)("_offsetPosition", _offsetPosition)(
      "_offsetRotation", _offsetRotation);
}

void EnvironmentObjects::RemoveAtEndOfFrame(engine::GameObject* object) {
  // Destroy takes effect at the end of the frame: never while the values are being edited.
  if (object) engine::Destroy(object);
}

void EnvironmentObjects::Rebuild() {
  const engine::PathCreator* road = _road.get();
  const engine::Template* prefab = _prefab.get();
  if (!road || !prefab || !_canInfluence) return;
  // A negative count is treated as 0, which removes all children.
  const size_t count = _count > 0 ? static_cast<size_t>(_count) : 0;

  _objects.clear();
  engine::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* child = t->GetChild(i)->gameObject();
    // Lets through one child more than needed, which the trimming loop below removes: with a count
    // of 3 and five children, the fifth goes here and the fourth there.
    if (static_cast<size_t>(i) <= count) _objects.emplace_back(child);
    else RemoveAtEndOfFrame(child);
  }
  while (_objects.size() < count) _objects.emplace_back(engine::Instantiate(prefab, t));
  while (_objects.size() > count) {
    RemoveAtEndOfFrame(_objects.back().get());
    _objects.pop_back();
  }

  const engine::VertexPath& path = road->path();
  for (size_t i = 0; i < _objects.size(); ++i) {
    engine::GameObject* object = _objects[i].get();
    if (!object) continue;
    engine::Transform* ot = object->transform();
    // With a z offset of 2 and a spacing of 4 the objects stand at 2, 6 and 10.
    const float distance = _offsetPosition.z + _offsetBetweenObjects * static_cast<float>(i);
    ot->SetPositionAndRotation(path.GetPointAtDistance(distance, engine::EndOfPathInstruction::Loop),
                               path.GetRotationAtDistance(distance, engine::EndOfPathInstruction::Loop));
    ot->SetEulerAngles(ot->eulerAngles() + _offsetRotation);
    // The right vector is read after the rotation offset is applied, so that offset and the road's
    // banking both turn the direction of the sideways shift.
    ot->SetPosition(ot->position() + ot->right() * _offsetPosition.x + engine::Vector3::up() * _offsetPosition.y);
  }
}

}  // namespace game

using game::EnvironmentObjects;
ENGINE_REGISTER_COMPONENT(EnvironmentObjects)
