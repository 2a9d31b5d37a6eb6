#pragma once
// An arena marker over one explodeable (on the same object): placed over it when created,
// hidden until the arena asks for it, and hidden for good once the prop goes off.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class Transform;
}

namespace game {

class Explodeable;

class Pointable final : public engine::Component {
  ENGINE_TYPE(Pointable)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// Shows / hides the marker.
  void Enable();
  void Disable();
  engine::Transform* Point() const { return _point.get(); }

 private:
  void OnExploded(Explodeable* prop);

  engine::Ref<engine::Transform> _point;
  engine::Ref<Explodeable> _explodeable;
};

}  // namespace game
