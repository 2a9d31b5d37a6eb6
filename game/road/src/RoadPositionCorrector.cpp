/*
 * Keeps the monster where it was while RoadMovement jumps to the next road part. It notes the
 * body's position when switching starts and restores it once the switch is done; on a split part
 * it then slides the body to local x 0. The body's transform comes from GlormContainer, on
 * enabling or when a character is initialised.
 */
#include <game/road/PartOfRoadType.h>
#include <game/road/RoadMovement.h>
#include <game/road/RoadPositionCorrector.h>

#include <engine/core/World.h>
#include <engine/tween/TransformTweens.h>
#include <game/monster/GlormContainer.h>

namespace game {

void RoadPositionCorrector::OnCreated() {
  _roadMovement = engine::FindObjectOfType<RoadMovement>(true);
  _glormContainer = engine::FindObjectOfType<GlormContainer>(true);
}

void RoadPositionCorrector::OnEnabled() { Listen(true); }

void RoadPositionCorrector::OnDisabled() { Listen(false); }

void RoadPositionCorrector::Listen(bool on) {
  if (GlormContainer* c = _glormContainer.get()) {
    if (on) {
      c->CharacterInitialized.Subscribe(this, &RoadPositionCorrector::OnGlormInitialized);
      // Covers a monster set up before this component was listening; a transform already known is
      // kept.
      if (!_glormTransform) _glormTransform = c->GlormTransform();
    } else {
      c->CharacterInitialized.Unsubscribe(this, &RoadPositionCorrector::OnGlormInitialized);
    }
  }
  if (RoadMovement* m = _roadMovement.get()) {
    if (on) {
      m->PartOfRoadStartSwitching.Subscribe(this, &RoadPositionCorrector::OnStartSwitching);
      m->PartOfRoadSwitched.Subscribe(this, &RoadPositionCorrector::OnSwitched);
    } else {
      m->PartOfRoadStartSwitching.Unsubscribe(this, &RoadPositionCorrector::OnStartSwitching);
      m->PartOfRoadSwitched.Unsubscribe(this, &RoadPositionCorrector::OnSwitched);
    }
  }
}

void RoadPositionCorrector::OnGlormInitialized(Character*) {
  _glormTransform = _glormContainer->GlormTransform();
}

void RoadPositionCorrector::OnStartSwitching() {
  // Must be taken before the mover is placed on the new part, because a body parented under the
  // mover is carried along with it.
  if (engine::Transform* body = _glormTransform.get()) _lastPostion = body->position();
}

void RoadPositionCorrector::OnSwitched() {
  engine::Transform* body = _glormTransform.get();
  if (!body) return;
  body->SetPosition(_lastPostion);
  // PartOfRoadSwitched is raised after Init, so CurrentRoadType already describes the new part.
  if (_roadMovement->CurrentRoadType() == PartOfRoadType::Split) MoveSmooth(0, SplitCentringDuration);
}

void RoadPositionCorrector::MoveSmooth(float localX, float duration) {
  engine::Transform* body = _glormTransform.get();
  if (!body) return;
  // An earlier slide still running would go on writing local x against the new one.
  _slide.Kill();
  _slide = engine::TransformTweens::LocalMoveAxis(body, engine::TransformTweens::Axis::X, localX, duration);
}

}  // namespace game

using game::RoadPositionCorrector;
ENGINE_REGISTER_COMPONENT(RoadPositionCorrector)
