#pragma once
// Moves between scenes behind the fade overlay: to the saved level, to the next (or
// any) level, to the same scene again, or to the shop. Only the first request of a
// scene's life is served; the scene it belongs to is replaced by it.
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/EconomyContracts.h>

#include <string>

namespace engine {
class Animator;
}

namespace game {

class LevelInitializer;

class SceneLoader final : public engine::Component {
  ENGINE_TYPE(SceneLoader)

 public:
  static constexpr const char* StartFade = "StartFade";
  static constexpr const char* Shop = "Shop";

  /// The scene of the saved level; nothing is saved.
  void LoadCurrentLevel();
  /// Level number + 1.
  void LoadNextLevel();
  /// Saves the progress at `number` (and the monster-unlock wins), then loads its
  /// scene. Ignored for 0 or less, or once a load has started.
  void LoadLevelBy(int number);
  /// The active scene again, with the same progress.
  void Restart();
  void LoadShop();
  void Load(const std::string& sceneName);
  bool LoadSceneIsActive() const { return _loadStarted; }

  void OnCreated() override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Routine LoadScene(std::string sceneName);

  engine::Ref<LevelInitializer> _levelInitializer;
  /// The fade overlay's animator; without one a change takes one frame.
  engine::Ref<engine::Animator> _animator;
  engine::Ref<INewMonsterProgress> _newMonster;
  engine::RoutineHandle _loadScene;
  bool _loadStarted = false;
};

}  // namespace game
