#pragma once
// Rebuilds one arena building: when the building it watches explodes, it waits until the
// building's spot is out of the main camera's view (checking once a second) and puts a
// fresh copy of the template there, under the first building's parent, and watches that.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

namespace engine {
class BoxCollider;
class Template;
class Transform;
}  // namespace engine

namespace game {

class Explodeable;

class IORespawnCheckpoint final : public engine::Component {
  ENGINE_TYPE(IORespawnCheckpoint)
 public:
  /// Seconds between two looks at whether the spot is still in view.
  static constexpr float CheckInterval = 1.0f;

  void OnDisabled() override;

  void Init(Explodeable* initialObject, const engine::Template* buildingTemplate);
  /// The building standing now (or the last one, exploded, while the spot waits).
  Explodeable* CurrentObject() const { return _currentObject.get(); }
  /// Whether the spot's volume is inside the main camera's view (false without a camera).
  bool InView() const;

 private:
  void OnExploding();
  void Watch(Explodeable* building);
  engine::Routine WaitOutOfView();
  void CreateNewElement();

  engine::Ref<Explodeable> _initialObject;
  const engine::Template* _template = nullptr;
  engine::Ref<Explodeable> _currentObject;
  engine::Ref<engine::Transform> _parent;
  engine::Vector3 _spawnPosition;
  engine::Ref<engine::BoxCollider> _selfCollider;
};

}  // namespace game
