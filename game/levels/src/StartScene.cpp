#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/LevelInitializer.h>
#include <game/levels/SceneLoader.h>
#include <game/levels/StartScene.h>

using game::StartScene;

namespace game {

void StartScene::Fields(engine::FieldVisitor& f) {
  f("_levelInitializer", _levelInitializer)("_sceneLoader", _sceneLoader)("_amplitudeAnalytics", _amplitudeAnalytics);
}

void StartScene::OnFirstFrame() {
  if (engine::PlayerPrefs::GetInt(IsFirstStart, 0) == 0) {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt(IsFirstStart, 1);
    engine::PlayerPrefs::Save();
    // Whatever read the store before the wipe read keys that are gone now.
    if (LevelInitializer* levels = _levelInitializer.get()) levels->Reinitialize();
  }
  if (IGameStartReporter* analytics = _amplitudeAnalytics.get()) analytics->GameStart();
  if (SceneLoader* loader = _sceneLoader.get())
    loader->LoadCurrentLevel();
  else
    engine::Log::Warning("StartScene: no scene loader is set; staying in the start scene");
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(StartScene)
