/*
 * Switches the in-level menus as the level moves on: start menu, run menu, then the fight menu or
 * the end platform's panel. Each level event has a handler that closes what no longer applies and
 * opens what comes next. A menu that is not set is skipped, and without level events the canvas
 * does nothing.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <game/levels/FlowContracts.h>
#include <game/levels/LevelEvents.h>
#include <game/menus/EndPlatformMenu.h>
#include <game/menus/GameCanvas.h>
#include <game/menus/StartMenu.h>

namespace game {

void GameCanvas::Fields(engine::FieldVisitor& f) {
  f("_level", _level)("_startMenu", _startMenu)("_runMenu", _runMenu)("_fightMenu", _fightMenu)(
      "_endPlatformMenu", _endPlatformMenu);
}

void GameCanvas::OnEnabled() {
  LevelEvents* level = _level.get();
  if (!level) return;
  level->LevelStarted.Subscribe(this, &GameCanvas::OnLevelStarted);
  level->FightStarted.Subscribe(this, &GameCanvas::OnFightStarted);
  level->FightEnded.Subscribe(this, &GameCanvas::OnFightEnded);
  // A win and a death clear the same menus, so they share one handler; what follows either is
  // shown by EndGameCanvas.
  level->FightWon.Subscribe(this, &GameCanvas::OnLevelOver);
  level->GlormDied.Subscribe(this, &GameCanvas::OnLevelOver);
  level->GlormRevived.Subscribe(this, &GameCanvas::OnGlormRevived);
  level->IOPlatformStarted.Subscribe(this, &GameCanvas::OnIOPlatformStarted);
}

void GameCanvas::OnDisabled() {
  LevelEvents* level = _level.get();
  if (!level) return;
  level->LevelStarted.Unsubscribe(this, &GameCanvas::OnLevelStarted);
  level->FightStarted.Unsubscribe(this, &GameCanvas::OnFightStarted);
  level->FightEnded.Unsubscribe(this, &GameCanvas::OnFightEnded);
  level->FightWon.Unsubscribe(this, &GameCanvas::OnLevelOver);
  level->GlormDied.Unsubscribe(this, &GameCanvas::OnLevelOver);
  level->GlormRevived.Unsubscribe(this, &GameCanvas::OnGlormRevived);
  level->IOPlatformStarted.Unsubscribe(this, &GameCanvas::OnIOPlatformStarted);
}

void GameCanvas::OnLevelStarted() {
  if (StartMenu* start = _startMenu.get()) start->Close({}, true);
  if (BaseMenu* run = _runMenu.get()) run->Open();
}

void GameCanvas::OnFightStarted() {
  DeactivateRunMenu();
  if (BaseMenu* fight = _fightMenu.get()) fight->Open();
}

// The fight menu slides out but its object stays active, because the finishing prompt is an
// interface of that same menu and has to be shown right after.
void GameCanvas::OnFightEnded() {
  if (BaseMenu* fight = _fightMenu.get()) fight->Close({}, false);
  SetFinishHim(true);
}

void GameCanvas::OnLevelOver() {
  if (BaseMenu* fight = _fightMenu.get()) fight->Close({}, false);
  SetFinishHim(false);
  if (EndPlatformMenu* platform = _endPlatformMenu.get(); platform && platform->IsOpen()) platform->Close();
  DeactivateRunMenu();
}

// Undoes the part of OnLevelOver that a resumed fight needs: the fight menu slides back in, while
// the run menu stays off.
void GameCanvas::OnGlormRevived() {
  if (BaseMenu* fight = _fightMenu.get()) fight->Open();
}

void GameCanvas::OnIOPlatformStarted() {
  DeactivateRunMenu();
  if (EndPlatformMenu* platform = _endPlatformMenu.get()) platform->Open();
}

// Switches the object off directly instead of calling Close, so there is no slide and no
// ClosedPanel event.
void GameCanvas::DeactivateRunMenu() {
  if (BaseMenu* run = _runMenu.get()) run->gameObject()->SetActive(false);
}

void GameCanvas::SetFinishHim(bool shown) {
  // Events of the level's end, a few per level: the cast is no per-frame cost.
  auto* prompt = dynamic_cast<IFinishHimPrompt*>(_fightMenu.get());
  // The cast gives null both when no fight menu is set and when the menu has no such prompt, so
  // one check covers the two.
  if (!prompt) return;
  if (shown)
    prompt->ShowFinishHim();
  else
    prompt->HideFinishHim();
}

}  // namespace game

using game::GameCanvas;
ENGINE_REGISTER_COMPONENT(GameCanvas)
