#pragma once
// A level-design tool: a row of `_count` copies of one template along the road's path,
// `_offsetBetweenObjects` metres apart from `_offsetPosition.z` on. Rebuild() makes the
// children match the values (copies added or removed at the end of the frame) and places
// them; with `_canInfluence` off the row is left as it stands.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

#include <vector>

namespace engine {
class PathCreator;
}

namespace game {

class EnvironmentObjects final : public engine::Component {
  ENGINE_TYPE(EnvironmentObjects)
 public:
  void Fields(engine::FieldVisitor& f) override;

  /// Run after a layout value changed; does nothing without a road, a template and `_canInfluence`.
  void Rebuild();
  const std::vector<engine::Ref<engine::GameObject>>& Objects() const { return _objects; }

 private:
  void RemoveAtEndOfFrame(engine::GameObject* object);

  engine::Ref<engine::PathCreator> _road;
  bool _canInfluence = true;
  engine::AssetRef<engine::Template> _prefab;
  int _count = 0;
  float _offsetBetweenObjects = 5;
  engine::Vector3 _offsetPosition;
  engine::Vector3 _offsetRotation;
  std::vector<engine::Ref<engine::GameObject>> _objects;
};

}  // namespace game
