#pragma once
// A rival monster of the arena: walks its navigation agent to the nearest building, eats it,
// pauses, and picks the next one, holding back while it is well ahead of the player's
// monster; with no building left it chases the monster. Eaten by the monster, it dies,
// shrinks away and is removed.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Character;
class IOSize;

class IOBossMovement final : public engine::Component {
  ENGINE_TYPE(IOBossMovement)
 public:
  /// Raised as the rival dies, before IsDead turns true.
  engine::Event<IOBossMovement, IOBossMovement*> Died;

  /// After a pause a rival looks for its next building only while its counter is below the
  /// monster's counter plus this.
  static constexpr int DiffRate = 3;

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

  game::IOSize* IOSize() const;
  bool IsDead() const { return _isDead; }

 private:
  bool _isDead = false;
};

}  // namespace game
