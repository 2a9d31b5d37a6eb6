#pragma once
// Builds the roadside at play time: one copy of a scenery group per listed position, laid
// along the road's path, one group per frame so that no single frame pays for the street.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

#include <vector>

namespace engine {
class PathCreator;
}

namespace game {

class EnvironmentObjectContainer;

class EnvironmentSpawner final : public engine::Component {
  ENGINE_TYPE(EnvironmentSpawner)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnFirstFrame() override;

  /// The group copied, or null when the template has no EnvironmentObjectContainer at its root.
  EnvironmentObjectContainer* Template() const;
  /// For tooling that builds a spawner in code.
  void Init(engine::Template* groupTemplate, engine::PathCreator* path, engine::Transform* container);
  void SetPositions(std::vector<engine::Vector3> positions) { _positions = std::move(positions); }
  /// Groups made so far.
  int Spawned() const { return _spawned; }

 private:
  engine::Routine Spawn();

  engine::AssetRef<engine::Template> _template;
  engine::Ref<engine::PathCreator> _roadPath;
  engine::Ref<engine::Transform> _container;
  std::vector<engine::Vector3> _positions;
  int _spawned = 0;
};

}  // namespace game
