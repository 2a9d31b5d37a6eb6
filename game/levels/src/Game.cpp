/*
 * Sets up one level scene in two steps. On creation it initializes the monster selection, obtains
 * the level and has the road built; in the first frame it spawns the boss and then the player's
 * monster. While enabled it also feeds obstacle hits and the win menu's multiplier into the level.
 * An empty _level marks a failed setup, and the later steps check it.
 */
#include <engine/core/Time.h>
#include <engine/platform/Log.h>
#include <game/levels/Game.h>
#include <game/levels/Level.h>
#include <game/levels/LevelInitializer.h>

#include <exception>
#include <string>

using game::Game;

namespace game {

void Game::Fields(engine::FieldVisitor& f) {
  f("_levelInitializer", _levelInitializer)("_glormProducts", _glormProducts)("_roadSpawner", _roadSpawner)(
      "_glormSpawner", _glormSpawner)("_bossSpawner", _bossSpawner)("_winMenu", _winMenu);
}

// The field holds a general asset, so the cast finds its selection interface; null means the field
// is unset or the asset does not implement it.
IMonsterSelection* Game::monsters() const { return dynamic_cast<IMonsterSelection*>(_glormProducts.get()); }

void Game::OnCreated() {
  // Content mistakes (no owned ground monster, an empty catalogue) end up in the log
  // rather than unwinding through the frame loop.
  try {
    // A missing selection only costs the player's monster: the road and the boss are still
    // spawned.
    if (IMonsterSelection* selection = monsters())
      selection->Initialize();
    else
      engine::Log::Warning("Game: no monster products asset is set; no monster will be spawned");
    if (!_levelInitializer) {
      engine::Log::Error("Game: no level initializer is set");
      return;
    }
    _level = _levelInitializer->Initialize();
    // A copy, so the road built now and the boss and monster spawned later belong to the same
    // level even if _level moves on in between.
    _currentLevelData = _level->data();
  } catch (const std::exception& e) {
    engine::Log::Exception(std::string("Game: the level cannot be set up: ") + e.what());
    // The exception may come from data(), after _level was already assigned; clearing it keeps the
    // first frame from spawning fighters for a level without valid data.
    _level.reset();
    return;
  }
  if (IRoadSpawner* spawner = _roadSpawner.get())
    spawner->Spawn(_currentLevelData.road());
  else
    engine::Log::Warning("Game: no road spawner is set; the level has no road");
}

void Game::OnEnabled() {
  if (IRoadSpawner* spawner = _roadSpawner.get())
    spawner->changedNumberCollision().Subscribe(this, &Game::OnChangedNumberCollision);
  if (IMultiplierSource* menu = _winMenu.get()) menu->multiplierReceived().Subscribe(this, &Game::OnMultiplierReceived);
}

void Game::OnDisabled() {
  if (IRoadSpawner* spawner = _roadSpawner.get())
    spawner->changedNumberCollision().Unsubscribe(this, &Game::OnChangedNumberCollision);
  if (IMultiplierSource* menu = _winMenu.get())
    menu->multiplierReceived().Unsubscribe(this, &Game::OnMultiplierReceived);
}

void Game::OnFirstFrame() {
  if (!_level) return;
  if (ICharacterSpawner* boss = _bossSpawner.get()) boss->Spawn(_currentLevelData.boss());
  IMonsterSelection* selection = monsters();
  if (!selection) return;
  // The road decides which kind of monster is needed, because levelType() is read from the road
  // template.
  const LevelType type = _currentLevelData.levelType();
  const engine::Template* glorm = selection->SelectedTemplate(type);
  if (!glorm && type == LevelType::Air) {
    // An air road without any air monster owned would leave the level without a
    // player; the ground monster still lets it be played.
    engine::Log::Warning("Game: no air monster is selected; spawning the ground monster");
    glorm = selection->SelectedTemplate(LevelType::Ground);
  }
  if (ICharacterSpawner* spawner = _glormSpawner.get())
    spawner->Spawn(glorm);
  else
    engine::Log::Warning("Game: no monster spawner is set");
}

// Scale 0 freezes scaled game time while the application is in the background.
void Game::OnApplicationFocus(bool focused) { engine::Time::SetTimeScale(focused ? 1.0f : 0.0f); }

void Game::OnChangedNumberCollision() {
  // Hits can still be reported after a failed setup, when there is no level to count them.
  if (_level) _level->IncreaseCollisionCounter();
}

void Game::OnMultiplierReceived(int multiplier) {
  if (_level) _level->SetMultiplier(multiplier);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(Game)
