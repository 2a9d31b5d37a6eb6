#pragma once
// The arena leaderboard: when the arena opens it makes one slot and one row per creature
// (the rivals in the container's order, then the monster) and passes on every row's
// change. The slots stack down from where the slot template stands. Rows of creatures
// that die play their "Died" look and stay on the board.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>

#include <vector>

namespace game {

class Character;
class GlormContainer;
class IndicatorHolder;
class IOBossMovement;
class IOEnemyContainer;
class IOIndicatorView;
class IOSize;
class LevelEvents;

class IOIndicatorListView final : public engine::Component {
  ENGINE_TYPE(IOIndicatorListView)

 public:
  engine::Event<IOIndicatorListView, IOIndicatorView*> IndicatorChanged;

  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// The rows, in creation order.
  const std::vector<engine::Ref<IOIndicatorView>>& Instances() const { return _instances; }
  /// The slots, top of the board first.
  const std::vector<engine::Ref<IndicatorHolder>>& Holders() const { return _holders; }

 private:
  void OnIOPlatformStarted();
  void OnGlormInitialized(Character* glorm);
  void OnGlormStunned();
  void OnBossDied(IOBossMovement* boss);
  void OnRowChanged(IOIndicatorView* row);
  void Create(IOSize* size);
  void ListenToRows(bool on);
  void DieRowOf(const IOSize* size);
  void Stack(IndicatorHolder* holder, const IndicatorHolder* holderTemplate);

  engine::Ref<LevelEvents> _levelEvents;
  engine::Ref<GlormContainer> _glormContainer;
  engine::Ref<IOEnemyContainer> _ioEnemyContainer;
  engine::Ref<IOIndicatorView> _template;
  engine::Ref<IndicatorHolder> _holderTemplate;
  float _spacing = 6;  ///< canvas units between two slots
  std::vector<engine::Ref<IOIndicatorView>> _instances;
  std::vector<engine::Ref<IndicatorHolder>> _holders;
  engine::Ref<Character> _glorm;
};

}  // namespace game
