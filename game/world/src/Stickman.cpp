#include <game/world/IShapeCollider.h>
#include <game/world/Stickman.h>

#include <engine/audio/AudioSource.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/physics/Collider.h>
#include <engine/render/AnimationInstance.h>
#include <engine/render/InstancedFigureRenderer.h>

namespace game {

void Stickman::Fields(engine::FieldVisitor& f) {
  f("_soundEffect", _soundEffect)("_collisionEffects", _collisionEffects)("_stickmanBody", _stickmanBody)(
      "_stickmanMesh", _stickmanMesh)("_collider", _collider)("_movePoints", _movePoints);
}

engine::NavMeshAgent* Stickman::Agent() {
  if (!_agent) _agent = gameObject()->GetComponent<engine::NavMeshAgent>();
  return _agent;
}

void Stickman::Init(float changeMovintTime, const std::vector<engine::Vector3>& points) {
  _mover.emplace(Agent());
  // Standing figures wave; wandering ones walk.
  if (engine::AnimationInstance* body = _stickmanBody.get(); body && _isLife) body->SetClip(WalkClip);
  _movePoints = points;
  StopRoutine(_changeMoving);
  _changeMoving = StartRoutine(ChangeMoving(changeMovintTime));
}

engine::Routine Stickman::ChangeMoving(float changeTime) {
  while (_isLife) {
    if (!_movePoints.empty()) {
      const int index = engine::Random::Range(0, static_cast<int>(_movePoints.size()));
      _mover->SetMovingPoint(_movePoints[static_cast<size_t>(index)]);
    }
    co_await engine::Seconds(changeTime);
  }
}

void Stickman::Warp(engine::Vector3 point) {
  if (engine::NavMeshAgent* agent = Agent()) agent->Warp(point);
}

void Stickman::OnTriggerEnter(engine::Collider* other) {
  // The monster's body shapes carry the marker; props, debris and rivals do not.
  if (!other || !other->gameObject()->GetComponent<IShapeCollider>()) return;
  Trample();
}

void Stickman::Trample() {
  if (!_isLife) return;
  // Also ends the wandering for good: a trampled figure never walks again, even when the
  // arena starts after it was trampled.
  _isLife = false;
  if (engine::AudioSource* s = _soundEffect.get()) s->Play();
  for (const auto& effect : _collisionEffects)
    if (engine::ParticleSystem* p = effect.get()) p->Play();
  if (engine::NavMeshAgent* agent = Agent()) {
    agent->ResetPath();
    // Out of the crowd too, so the others do not step round a figure no one sees.
    agent->SetEnabled(false);
  }
  StopRoutine(_changeMoving);
  if (engine::AnimationInstance* body = _stickmanBody.get()) body->SetEnabled(false);
  if (engine::InstancedFigureRenderer* mesh = _stickmanMesh.get()) mesh->SetEnabled(false);
  if (engine::Collider* c = _collider.get()) c->SetEnabled(false);
}

}  // namespace game

using game::Stickman;
ENGINE_REGISTER_COMPONENT(Stickman)
