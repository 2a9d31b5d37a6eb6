#pragma once
// One piece of scenery placed on the road's path by distance: `_position.z` metres along
// it (wrapping past the end), `_position.x` sideways and `_position.y` up, turned with the
// path plus `_rotation`. Sideways means level with the ground even where the road banks.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/world/IEnvironmentObject.h>

namespace game {

class EnvironmentObject final : public engine::Component, public IEnvironmentObject {
  ENGINE_TYPE(EnvironmentObject)
 public:
  void Fields(engine::FieldVisitor& f) override;

  void UpdateLocation(engine::Vector3 positionOffset, engine::Vector3 rotationOffset) override;
  void Setup(engine::PathCreator* road) override;
  /// Places it again with the offsets it was last given (after a layout value changed).
  void Refresh();

  engine::PathCreator* Road() const { return _road.get(); }
  engine::Vector3 PositionOffset() const { return _positionOffset; }

 private:
  engine::Ref<engine::PathCreator> _road;
  engine::Vector3 _position;
  engine::Vector3 _rotation;
  engine::Vector3 _positionOffset;
  engine::Vector3 _rotationOffset;
};

}  // namespace game
