#pragma once
// The start scene: wipes the preference store on the very first launch, reports the
// game start and loads the scene of the saved level, all before its first frame.
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/FlowContracts.h>

namespace game {

class LevelInitializer;
class SceneLoader;

class StartScene final : public engine::Component {
  ENGINE_TYPE(StartScene)

 public:
  /// Integer preference: 1 once the game has run.
  static constexpr const char* IsFirstStart = "IsFirstStart";

  void OnFirstFrame() override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Ref<LevelInitializer> _levelInitializer;
  engine::Ref<SceneLoader> _sceneLoader;
  engine::Ref<IGameStartReporter> _amplitudeAnalytics;
};

}  // namespace game
