#pragma once
// Free movement by joystick on open platforms. This object carries its own rigid body
// and a fixed joint; Init hands it the monster's rigid body, which then moves by
// velocity. Every reincarnation during the level adds `_addingSpeedOnReincarnate` to
// the speed for the rest of the level.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

namespace engine {
class Rigidbody;
class FixedJoint;
}  // namespace engine

namespace game {

class Character;
class GlormCollider;
class Reincarnator;

class GlormMovement final : public engine::Component {
  ENGINE_TYPE(GlormMovement)
 public:
  engine::Event<GlormMovement> Moving;
  engine::Event<GlormMovement> Stopped;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  /// After a first Init: Init again with the same monster.
  void OnEnabled() override;
  /// Both bodies become kinematic and the joint lets go.
  void OnDisabled() override;

  /// Takes the monster's rigid body (made non-kinematic), reincarnator and body collider.
  void Init(Character* glorm);
  /// Walks along `direction` (world space, y ignored by the joystick) at the current speed.
  void Move(engine::Vector3 direction);
  void Stop();
  /// World rotation of the monster back to none.
  void ResetGlormRotation();
  /// Local x and z of the monster back to 0 (y is kept).
  void ResetGlormLocalPosition();

  float Speed() const { return _speed; }
  Character* glorm() const { return _glorm.get(); }

 private:
  void OnReincarnating() { _speed += _addingSpeedOnReincarnate; }
  void ListenToReincarnator(bool on);

  float _speed = 5.0f;
  float _addingSpeedOnReincarnate = 0.0f;
  engine::Ref<Character> _glorm;
  engine::Ref<engine::Rigidbody> _glormRigidbody;
  engine::Ref<Reincarnator> _reincarnator;
  engine::Ref<GlormCollider> _glormCollider;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::FixedJoint> _joint;
};

}  // namespace game
