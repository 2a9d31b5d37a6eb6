#pragma once
// Knows every rival of the arena (on its object and its active children, as found when
// created), hands them the monster once it is spawned, and announces each death and the
// last one.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>

#include <vector>

namespace game {

class Character;
class GlormContainer;
class IOBossMovement;

class IOEnemyContainer final : public engine::Component {
  ENGINE_TYPE(IOEnemyContainer)
 public:
  engine::Event<IOEnemyContainer, IOBossMovement*> BossDied;
  /// After the BossDied of the last rival.
  engine::Event<IOEnemyContainer> AllBossDied;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// The rivals still alive, in hierarchy order.
  const std::vector<engine::Ref<IOBossMovement>>& AllEnemies() const { return _bossList; }

 private:
  void OnCharacterInitialized(Character* monster);
  void OnBossDied(IOBossMovement* boss);

  engine::Ref<GlormContainer> _glormContainer;
  std::vector<engine::Ref<IOBossMovement>> _bossList;
};

}  // namespace game
