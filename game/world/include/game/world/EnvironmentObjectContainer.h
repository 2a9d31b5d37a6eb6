#pragma once
// A group of scenery pieces laid out as a row along the path: the i-th listed piece sits
// `_distanceBeetwenObjects` × i further along than the group's own position. The list is
// taken from the direct children whenever their number changes.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/world/IEnvironmentObject.h>

#include <vector>

namespace game {

class EnvironmentObjectContainer final : public engine::Component, public IEnvironmentObject {
  ENGINE_TYPE(EnvironmentObjectContainer)
 public:
  void Fields(engine::FieldVisitor& f) override;

  /// Puts the group at `position` on `road` (z along, x sideways, y up) and lays it out.
  void Init(engine::PathCreator* road, engine::Vector3 position);
  /// Lists the children again if their number changed, then lays the group out.
  void Refresh();

  void UpdateLocation(engine::Vector3 positionOffset, engine::Vector3 rotationOffset) override;
  void Setup(engine::PathCreator* road) override;

  void Add(IEnvironmentObject* object);
  void AddChildren();
  void RemoveChildren() { _environmentObjects.clear(); }
  void UpdateChildren();
  void ResetOffset();

  engine::Vector3 Position() const { return _position; }
  engine::Vector3 PositionOffset() const { return _positionOffset; }
  size_t Count() const { return _environmentObjects.size(); }

 private:
  bool Listed(const IEnvironmentObject* object) const;

  engine::Ref<engine::PathCreator> _road;
  float _distanceBeetwenObjects = 0;
  engine::Vector3 _position;
  engine::Vector3 _rotation;
  engine::Vector3 _positionOffset;
  engine::Vector3 _rotationOffset;
  std::vector<engine::Ref<IEnvironmentObject>> _environmentObjects;
};

}  // namespace game
