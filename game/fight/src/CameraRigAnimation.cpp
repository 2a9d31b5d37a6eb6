/*
 * Fires two triggers on a camera animator: "Finish" when the level raises FightStarted, and
 * "FinishAttack" when the followed character raises FinishAttacked. That character arrives through
 * the container's CharacterInitialized event, and the subscription to its finishing blow moves
 * along with it.
 */
#include <game/fight/CameraRigAnimation.h>
#include <game/fight/Character.h>
#include <game/fight/CharacterContainer.h>
#include <game/levels/LevelEvents.h>

#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>

namespace game {
namespace {

constexpr std::string_view Finish = "Finish";
constexpr std::string_view FinishAttack = "FinishAttack";

}  // namespace

void CameraRigAnimation::Fields(engine::FieldVisitor& f) {
  f("_glormContainer", _glormContainer)("_level", _level)("_animator", _animator);
}

void CameraRigAnimation::OnEnabled() {
  if (CharacterContainer* c = _glormContainer.get())
    c->CharacterInitialized.Subscribe(this, &CameraRigAnimation::OnGlormInitialized);
  if (LevelEvents* level = _level.get()) level->FightStarted.Subscribe(this, &CameraRigAnimation::OnFightStarted);
  // Follows a character received before a disable again, since the container raises its event only
  // on Init. With none received yet this does nothing.
  ListenToGlorm(true);
}

void CameraRigAnimation::OnDisabled() {
  if (CharacterContainer* c = _glormContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &CameraRigAnimation::OnGlormInitialized);
  if (LevelEvents* level = _level.get()) level->FightStarted.Unsubscribe(this, &CameraRigAnimation::OnFightStarted);
  ListenToGlorm(false);
}

void CameraRigAnimation::OnGlormInitialized(Character* glorm) {
  // Must run while _glorm still holds the old character. After the assignment its subscription
  // could not be reached, and its finishing blow would still move the camera.
  ListenToGlorm(false);
  _glorm = glorm;
  ListenToGlorm(true);
}

void CameraRigAnimation::ListenToGlorm(bool on) {
  Character* g = _glorm.get();
  if (!g) return;
  if (on) g->FinishAttacked.Subscribe(this, &CameraRigAnimation::OnFinishAttacked);
  else g->FinishAttacked.Unsubscribe(this, &CameraRigAnimation::OnFinishAttacked);
}

void CameraRigAnimation::OnFightStarted() {
  if (engine::Animator* a = _animator.get()) a->SetTrigger(Finish);
}

void CameraRigAnimation::OnFinishAttacked() {
  if (engine::Animator* a = _animator.get()) a->SetTrigger(FinishAttack);
}

}  // namespace game

using game::CameraRigAnimation;
ENGINE_REGISTER_COMPONENT(CameraRigAnimation)
