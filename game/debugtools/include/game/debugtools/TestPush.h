#pragma once
// Pushes a rigid body along a direction, whatever its mass (bound to a button in the scene).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

namespace engine {
class Rigidbody;
}

namespace game {

class TestPush final : public engine::Component {
  ENGINE_TYPE(TestPush)

 public:
  void Fields(engine::FieldVisitor& f) override;
  /// Adds `_direction` × `_force` to the body as an acceleration (m/s², for one fixed step).
  void Push();

 private:
  engine::Ref<engine::Rigidbody> _root;
  engine::Vector3 _direction;
  float _force = 0;
};

}  // namespace game
