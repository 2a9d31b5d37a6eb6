#pragma once
// A level scene's set-up: loads the progress, spawns the level's road when created,
// the boss and the selected monster before the first frame, keeps the per-level
// counters, and freezes the level while the application is out of focus.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/EconomyContracts.h>
#include <game/levels/FightContracts.h>
#include <game/levels/FlowContracts.h>
#include <game/levels/LevelData.h>
#include <game/levels/RoadContracts.h>

#include <memory>

namespace game {

class Level;
class LevelInitializer;

class Game final : public engine::Component {
  ENGINE_TYPE(Game)

 public:
  /// The progress of this scene (null before the component is created).
  const Level* level() const { return _level.get(); }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;
  void OnApplicationFocus(bool focused) override;

  /// `_glormProducts` is the monster products asset; it must implement IMonsterSelection.
  void Fields(engine::FieldVisitor& f) override;

 private:
  void OnChangedNumberCollision();
  void OnMultiplierReceived(int multiplier);
  IMonsterSelection* monsters() const;

  engine::Ref<LevelInitializer> _levelInitializer;
  engine::AssetRef<engine::DataAsset> _glormProducts;
  engine::Ref<IRoadSpawner> _roadSpawner;
  engine::Ref<ICharacterSpawner> _glormSpawner;
  engine::Ref<ICharacterSpawner> _bossSpawner;
  engine::Ref<IMultiplierSource> _winMenu;

  std::shared_ptr<Level> _level;
  LevelData _currentLevelData;
};

}  // namespace game
