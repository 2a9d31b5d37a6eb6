#pragma once
// Launches the boss at the finishing blow: swaps it for its ragdoll, gives the ragdoll's
// root body an acceleration along _pushDirection that grows with the monster's size (and
// with the push-force upgrade, never beyond the fully grown monster's push), and
// raises BossStopped once the body has slowed below _minVelocityForStop (watched from one
// second after the push). Where the body came to rest stays readable for the money
// multiplier.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <game/fight/IBossPush.h>
#include <game/levels/FightContracts.h>

namespace engine {
class Rigidbody;
}

namespace game {

class BossRagdoll;
class BossRagdollActivator;

class BossPusher final : public engine::Component, public IBossPush, public IBossPusher {
  ENGINE_TYPE(BossPusher)
 public:
  /// The launched boss has come to rest (once per push).
  engine::Event<BossPusher> BossStopped;

  /// Each component of _pushDirection is kept within [-1, 1].
  void Fields(engine::FieldVisitor& f) override;

  void Init(BossRagdoll* ragdoll, BossRagdollActivator* activator);
  /// force: 0..1, the monster's size over its maximum size.
  void Push(float force) override;
  float GetMaxForce() const { return _maxForce; }
  engine::Vector3 PushDirection() const { return _pushDirection; }
  float MinVelocityForStop() const { return _minVelocityForStop; }

  bool IsPushed() const { return _pushed; }
  bool IsStopped() const { return _stopped; }
  /// The ragdoll's root body as it came to rest; meaningful once IsStopped().
  engine::Vector3 StopPosition() const { return _stopPosition; }
  engine::Rigidbody* BossRigidbody() const { return _bossRigidbody.get(); }

  engine::EventSink<>& bossStopped() override { return BossStopped; }

 private:
  engine::Routine WatchStop();
  bool IsMoving() const;

  engine::Vector3 _pushDirection{0, 0.5f, 1};
  float _maxForce = 1000;
  float _minVelocityForStop = 0.2f;
  engine::Ref<engine::Rigidbody> _bossRigidbody;
  engine::Ref<BossRagdollActivator> _bossRagdollActivator;
  engine::RoutineHandle _watch;
  bool _pushed = false;
  bool _stopped = false;
  engine::Vector3 _stopPosition;
};

}  // namespace game
