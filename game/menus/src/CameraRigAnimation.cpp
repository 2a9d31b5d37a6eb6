/*
 * Turns what happens in the level into triggers on one animator. Enabling connects the handlers to
 * the fighter container, the movement switcher, the level events and the end-of-level canvas, and
 * disabling takes them off again. After a win the trigger is delayed by a routine, whose handle is
 * kept so that it can be restarted or stopped.
 */
#include <game/levels/FightContracts.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/RoadContracts.h>
#include <game/menus/CameraRigAnimation.h>
#include <game/menus/EndGameCanvas.h>

#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>

namespace game {

void CameraRigAnimation::Fields(engine::FieldVisitor& f) {
  f("_glormContainer", _glormContainer)("_movementSwitcher", _movementSwitcher)("_level", _level)(
      "_animator", _animator)("_timeBeforeShowCity", _timeBeforeShowCity);
}

void CameraRigAnimation::OnEnabled() {
  if (IFighterContainer* c = _glormContainer.get())
    _glormSpawned = c->SubscribeCharacterInitialized([this](IFighter* glorm) { OnGlormInitialized(glorm); });
  if (IMovementSwitcher* s = _movementSwitcher.get()) {
    s->roadMovementEnabled().Subscribe(this, &CameraRigAnimation::OnRoadMovementEnabled);
    s->freeMovementEnabled().Subscribe(this, &CameraRigAnimation::OnFreeMovementEnabled);
  }
  if (LevelEvents* level = _level.get()) level->FightStarted.Subscribe(this, &CameraRigAnimation::OnFightStarted);
  // Without an end-of-level canvas (a test rig) the win itself starts the wait.
  if (!_endGameCanvas) _endGameCanvas = engine::FindObjectOfType<EndGameCanvas>(true);
  // One source or the other starts the wait: the canvas's WinMenuShowing when there is a canvas,
  // FightWon when there is none. Connecting both would restart the wait within the same win.
  if (EndGameCanvas* end = _endGameCanvas.get())
    _winMenuShowing = end->WinMenuShowing.Connect(this, &CameraRigAnimation::OnWinMenuShowing);
  else if (LevelEvents* level = _level.get())
    level->FightWon.Subscribe(this, &CameraRigAnimation::OnWinMenuShowing);
}

void CameraRigAnimation::OnCreated() { _endGameCanvas = engine::FindObjectOfType<EndGameCanvas>(true); }

void CameraRigAnimation::OnDisabled() {
  // Stopped first, so that a wait in progress cannot set its trigger after the rig is disabled.
  StopRoutine(_showCity);
  _glormSpawned.Disconnect();
  _glormFinishAttacked.Disconnect();
  if (IMovementSwitcher* s = _movementSwitcher.get()) {
    s->roadMovementEnabled().Unsubscribe(this, &CameraRigAnimation::OnRoadMovementEnabled);
    s->freeMovementEnabled().Unsubscribe(this, &CameraRigAnimation::OnFreeMovementEnabled);
  }
  _winMenuShowing.Disconnect();
  if (LevelEvents* level = _level.get()) {
    level->FightStarted.Unsubscribe(this, &CameraRigAnimation::OnFightStarted);
    // With a canvas in the scene this handler was not added to FightWon, so Unsubscribe has to
    // accept a handler it does not know.
    level->FightWon.Unsubscribe(this, &CameraRigAnimation::OnWinMenuShowing);
  }
}

// The container may announce another fighter later; the old connection goes first so that the
// previous one's attacks no longer reach the rig. A null fighter leaves nothing connected.
void CameraRigAnimation::OnGlormInitialized(IFighter* glorm) {
  _glormFinishAttacked.Disconnect();
  if (glorm) _glormFinishAttacked = glorm->finishAttacked().Connect([this] { OnFinishAttacked(); });
}

void CameraRigAnimation::OnFrame() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Set(ShowBoss);
}

// The city is shown once the win panel has had its moment on screen.
void CameraRigAnimation::OnWinMenuShowing() {
  // A repeated event starts the wait afresh, so one routine at most is heading for the trigger.
  StopRoutine(_showCity);
  _showCity = StartRoutine(ShowCity());
}

engine::Routine CameraRigAnimation::ShowCity() {
  co_await engine::Seconds(_timeBeforeShowCity);
  Set(AnimatorCameraController::Params::BossStopped);
}

void CameraRigAnimation::Set(std::string_view trigger) {
  if (engine::Animator* a = _animator.get()) a->SetTrigger(trigger);
}

}  // namespace game

using game::CameraRigAnimation;
ENGINE_REGISTER_COMPONENT(CameraRigAnimation)
ENGINE_REGISTER_METHOD(CameraRigAnimation, OpenShop)
ENGINE_REGISTER_METHOD(CameraRigAnimation, CloseShop)
