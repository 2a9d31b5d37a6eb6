/*
 * Lines up its child scenery along a road at even spacing. Refresh brings the list of children up
 * to date, hands them the road and then places them. The container's own position and rotation,
 * plus the current offsets, reach each child as offsets, which an EnvironmentObject adds to its
 * own values.
 */
#include <game/world/EnvironmentObjectContainer.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/path/PathCreator.h>

namespace game {

void EnvironmentObjectContainer::Fields(engine::FieldVisitor& f) {
  f("_road", _road)("_distanceBeetwenObjects", _distanceBeetwenObjects)("_position", _position)(
      "_rotation", _rotation)("_positionOffset", _positionOffset)("_rotationOffset", _rotationOffset)(
      "_environmentObjects", _environmentObjects);
}

void EnvironmentObjectContainer::Init(engine::PathCreator* road, engine::Vector3 position) {
  _road = road;
  _position = position;
  Refresh();
}

void EnvironmentObjectContainer::Refresh() {
  if (!_road) return;
  // Compares counts only, so the list is rebuilt when children are added or removed, not when they
  // are merely reordered.
  if (static_cast<size_t>(transform()->childCount()) != _environmentObjects.size()) UpdateChildren();
  // The road has to come before the placement, because an EnvironmentObject without one ignores
  // UpdateLocation.
  Setup(_road.get());
  UpdateLocation(_positionOffset, _rotationOffset);
}

void EnvironmentObjectContainer::Setup(engine::PathCreator* road) {
  if (!road || _environmentObjects.empty()) return;
  for (const engine::Ref<IEnvironmentObject>& ref : _environmentObjects)
    if (IEnvironmentObject* object = ref.get()) object->Setup(road);
}

void EnvironmentObjectContainer::UpdateLocation(engine::Vector3 positionOffset, engine::Vector3 rotationOffset) {
  if (_environmentObjects.empty()) return;
  // Kept so that a later Refresh places the children with the same offsets.
  _positionOffset = positionOffset;
  _rotationOffset = rotationOffset;
  const engine::Vector3 position = _position + positionOffset;
  const engine::Vector3 rotation = _rotation + rotationOffset;
  // With a z of 20 and a spacing of 5 the children get 20, 25 and 30. A dead reference keeps its
  // slot, leaving a gap in the row.
  for (size_t i = 0; i < _environmentObjects.size(); ++i)
    if (IEnvironmentObject* object = _environmentObjects[i].get())
      object->UpdateLocation(position + engine::Vector3{0, 0, _distanceBeetwenObjects * static_cast<float>(i)},
                             rotation);
}

bool EnvironmentObjectContainer::Listed(const IEnvironmentObject* object) const {
  // A match counts only while the reference is still live, so a dead entry does not keep an object
  // from being added.
  for (const engine::Ref<IEnvironmentObject>& ref : _environmentObjects)
    if (ref.unsafe() == object && ref.get()) return true;
  return false;
}

void EnvironmentObjectContainer::Add(IEnvironmentObject* object) {
  if (object && !Listed(object)) _environmentObjects.emplace_back(object);
}

void EnvironmentObjectContainer::AddChildren() {
  engine::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i)
    Add(t->GetChild(i)->gameObject()->GetComponent<IEnvironmentObject>());
}

void EnvironmentObjectContainer::UpdateChildren() {
  RemoveChildren();
  AddChildren();
}

void EnvironmentObjectContainer::ResetOffset() {
  _positionOffset = {};
  _rotationOffset = {};
  Refresh();
}

}  // namespace game

using game::EnvironmentObjectContainer;
ENGINE_REGISTER_COMPONENT(EnvironmentObjectContainer)
