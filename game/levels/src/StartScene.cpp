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

namespace {

// Only a missing key or a stored 0 is a first launch. A key that is there but cannot be read
// as an integer says the game has run before: wiping on it would throw the player's save away.
bool IsFirstLaunch() {
  using engine::PlayerPrefs;
  switch (PlayerPrefs::KindOf(StartScene::IsFirstStart)) {
    case PlayerPrefs::Kind::Absent:
      return true;
    case PlayerPrefs::Kind::Int:
      return PlayerPrefs::GetInt(StartScene::IsFirstStart, 0) == 0;
    default:
      engine::Log::Warning(std::string("StartScene: \"") + StartScene::IsFirstStart +
                           "\" is stored but is not an integer; keeping the saved game");
      return false;
  }
}

}  // namespace

void StartScene::OnFirstFrame() {
  if (IsFirstLaunch()) {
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
