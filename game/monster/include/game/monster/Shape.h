#pragma once
// One body of the monster (a child of its root); the reincarnator shows one at a time.
#include <engine/core/Component.h>

#include <engine/core/TypeRegistry.h>
#include <vector>

namespace engine {
class Animator;
}

namespace game {

class CharacterAnimator;
class IRunAudio;

class Shape : public engine::Component {
  ENGINE_TYPE(Shape)
 public:
  void Fields(engine::FieldVisitor& f) override;

  /// The animator of this body's model, or null.
  engine::Animator* Animator() const;
  CharacterAnimator* characterAnimator() const { return _characterAnimator.get(); }
  engine::Transform* HatPoint() const { return _hatPoint.get(); }
  engine::GameObject* SkinnedMesh() const { return _skinnedMesh.get(); }

  void EnableTrail(bool on);
  /// Shows or hides every shape's mesh and hat (the teleport hides the monster),
  /// then switches this shape's footsteps.
  void EnableMonster(bool on);

 private:
  engine::Ref<CharacterAnimator> _characterAnimator;
  engine::Ref<engine::Transform> _hatPoint;
  engine::Ref<engine::GameObject> _trail;
  engine::Ref<IRunAudio> _runAudio;
  engine::Ref<engine::GameObject> _skinnedMesh;
  std::vector<engine::Ref<Shape>> _shapes;
};

}  // namespace game
