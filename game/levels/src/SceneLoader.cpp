/*
 * Turns the saved level into a scene name and loads that scene, after a fade when an animator is
 * set. Requests go through Load, which lets only the first one start: _loadStarted is not reset
 * here, so later calls do nothing. Moving to another level saves the new number and the
 * new-monster progress before the load begins.
 */
#include <engine/anim/Animator.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/LevelInitializer.h>
#include <game/levels/SceneLoader.h>

using game::SceneLoader;

namespace game {
namespace {

INewMonsterProgress* FindNewMonster() {
  // Inactive too: the unlock panel usually waits hidden, and its wins must still be saved.
  return engine::FindObjectOfType<INewMonsterProgress>(true);
}

}  // namespace

void SceneLoader::Fields(engine::FieldVisitor& f) { f("_levelInitializer", _levelInitializer)("_animator", _animator); }

void SceneLoader::OnCreated() { _newMonster = FindNewMonster(); }

void SceneLoader::LoadCurrentLevel() {
  if (!_levelInitializer) {
    engine::Log::Warning("SceneLoader: no level initializer is set; cannot load the saved level");
    return;
  }
  std::shared_ptr<Level> level = _levelInitializer->Initialize();
  Load(std::string(StageName(level->data().stage())));
}

void SceneLoader::LoadNextLevel() {
  if (!_levelInitializer) {
    engine::Log::Warning("SceneLoader: no level initializer is set; cannot load the next level");
    return;
  }
  LoadLevelBy(_levelInitializer->Initialize()->number() + 1);
}

void SceneLoader::LoadLevelBy(int number) {
  // Tested before anything is saved: a second press during the fade could otherwise move the saved
  // level on twice.
  if (number <= 0 || _loadStarted) return;
  if (!_levelInitializer) {
    engine::Log::Warning("SceneLoader: no level initializer is set; cannot load a level");
    return;
  }
  std::shared_ptr<Level> level = _levelInitializer->Initialize();
  // The number has to change first, because both the save and the stage name below are taken from
  // this level.
  level->SetIndexBy(number);
  JsonSaveLoad store;
  level->Save(store);
  // Looked up again in case the object did not exist yet in OnCreated or has been destroyed since.
  if (!_newMonster) _newMonster = FindNewMonster();
  if (INewMonsterProgress* newMonster = _newMonster.get()) newMonster->SaveProgress();
  Load(std::string(StageName(level->data().stage())));
}

void SceneLoader::Restart() { Load(engine::SceneManager::activeSceneName()); }

void SceneLoader::LoadShop() { Load(Shop); }

void SceneLoader::Load(const std::string& sceneName) {
  if (_loadStarted) return;
  // Returns before _loadStarted is set, so a request refused here does not block a later one.
  if (!gameObject()->activeInHierarchy()) {
    engine::Log::Warning("SceneLoader: inactive, cannot load scene '" + sceneName + "'");
    return;
  }
  // Set first: a load without a wait finishes inside StartRoutine.
  _loadStarted = true;
  _loadScene = StartRoutine(LoadScene(sceneName));
}

// Taken by value so the coroutine owns its copy: the callers' strings can be temporaries that are
// gone by the time the wait ends.
engine::Routine SceneLoader::LoadScene(std::string sceneName) {
  if (engine::Animator* fade = _animator.get()) {
    fade->SetTrigger(StartFade);
    const int clips = fade->GetCurrentAnimatorClipInfoCount(0);
    // One second per clip the fade plays: the overlay's clips last a second each.
    if (clips > 0) co_await engine::Seconds(static_cast<float>(clips));
  } else {
    co_await engine::NextFrame();
  }
  engine::SceneManager::LoadScene(sceneName);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(SceneLoader)
ENGINE_REGISTER_METHOD(SceneLoader, LoadCurrentLevel)
ENGINE_REGISTER_METHOD(SceneLoader, LoadNextLevel)
ENGINE_REGISTER_METHOD(SceneLoader, Restart)
ENGINE_REGISTER_METHOD(SceneLoader, LoadShop)
