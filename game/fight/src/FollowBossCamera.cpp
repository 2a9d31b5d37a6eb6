/*
 * Points a virtual camera at the boss each time the boss container announces one, using the same
 * target for following and for looking at.
 */
#include <game/fight/BossContainer.h>
#include <game/fight/FollowBossCamera.h>

#include <engine/camera/VirtualCamera.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>

namespace game {

void FollowBossCamera::Fields(engine::FieldVisitor& f) { f("_camera", _camera)("_bossContainer", _bossContainer); }

void FollowBossCamera::OnEnabled() {
  if (BossContainer* c = _bossContainer.get())
    c->CharacterInitialized.Subscribe(this, &FollowBossCamera::OnBossInitialized);
}

void FollowBossCamera::OnDisabled() {
  if (BossContainer* c = _bossContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &FollowBossCamera::OnBossInitialized);
}

void FollowBossCamera::OnBossInitialized(Character*) {
  engine::VirtualCamera* camera = _camera.get();
  if (!camera) {
    engine::Log::Warning(gameObject()->path() + ": FollowBossCamera has no _camera");
    return;
  }
  // Asked for at each announcement rather than once on enable, so a later boss takes the camera
  // over. The container chooses the transform, which need not be the character's own.
  engine::Transform* target = _bossContainer->TargetForCamera();
  camera->SetFollow(target);
  camera->SetLookAt(target);
}

}  // namespace game

using game::FollowBossCamera;
ENGINE_REGISTER_COMPONENT(FollowBossCamera)
