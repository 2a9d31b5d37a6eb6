#pragma once
// A rival monster of the arena: walks its navigation agent to the nearest building, eats it,
// pauses, and picks the next one, holding back while it is well ahead of the player's
// monster; with no building left it chases the monster. Eaten by the monster, it dies,
// shrinks away and is removed. Once the monster is down, every rival stands still.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

namespace engine {
class Collider;
class NavMeshAgent;
}  // namespace engine

namespace game {

class Character;
class Explodeable;
class IOBossAnimation;
class IOSize;
class LevelEvents;
class PropsContainer;

class IOBossMovement final : public engine::Component {
  ENGINE_TYPE(IOBossMovement)
 public:
  /// Raised as the rival dies, before IsDead turns true.
  engine::Event<IOBossMovement, IOBossMovement*> Died;

  /// After a pause a rival looks for its next building only while its counter is below the
  /// monster's counter plus this.
  static constexpr int DiffRate = 3;
  /// Path metres left at which the rival has reached its building and eats it.
  static constexpr float EatDistance = 0.5f;
  /// Seconds a rival stands after its building went, before it looks for the next.
  static constexpr float RetargetPause = 2.0f;
  /// Scale units per second at which an eaten rival shrinks away.
  static constexpr float ShrinkSpeed = 0.5f;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  /// The monster this rival competes with (and chases once the buildings are gone).
  void Init(Character* monster);
  /// Plays the rival's strike (it has touched a monster that cannot eat it).
  void Attack();
  /// The rival is eaten: it dies and shrinks away.
  void TakeDamage();

  game::IOSize* IOSize() const { return _ioSize.get(); }
  bool IsDead() const { return _isDead; }
  /// The building the rival walks to; null when none.
  Explodeable* Target() const { return _target.get(); }

 private:
  void OnIOPlatformStarted() { SetNextDestination(); }
  void OnGlormDied();
  void OnPropExploded(int count, int allCount, Explodeable* prop);
  void SetNextDestination();
  void StopAgent();
  /// Where the rival stands to eat `building`: just outside its footprint, on the rival's side
  /// (the footprint itself is cut out of the walkable mesh).
  engine::Vector3 ApproachPoint(const Explodeable& building) const;
  bool ReachedTarget() const;
  engine::Routine Retarget();
  engine::Routine Disappear();

  engine::Ref<PropsContainer> _propContainer;
  engine::Ref<engine::NavMeshAgent> _agent;
  engine::Ref<game::IOSize> _ioSize;
  engine::Ref<LevelEvents> _levelEvents;
  engine::Ref<IOBossAnimation> _animation;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<Explodeable> _target;
  engine::Ref<Character> _glorm;
  engine::Ref<game::IOSize> _glormIoSize;
  bool _isDead = false;
  bool _agentStopped = false;
};

}  // namespace game
