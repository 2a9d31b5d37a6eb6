#include <game/world/Explodeable.h>
#include <game/world/ExplodeableDebris.h>

#include <engine/core/Collision.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/TemplatePool.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/demolition/Fracture.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/physics/Collider.h>
#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/Rigidbody.h>
#include <engine/platform/Log.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshRenderer.h>
#include <engine/tween/TransformTweens.h>

#include <algorithm>
#include <climits>
#include <string>

namespace game {

namespace {
constexpr int kReadyEffects = 4;
constexpr int kReadyTweens = 512;  // a few big buildings' pieces fading at once
constexpr float kSpinSpeed = 2.0f;  // rad/s of the spin each piece gets

/// Walks up from `object` (itself included) looking for a component of type T.
template <class T>
T* InSelfOrParents(engine::GameObject* object) {
  for (engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (T* found = t->gameObject()->GetComponent<T>()) return found;
  return nullptr;
}
}  // namespace

Explodeable::Explodeable() = default;
Explodeable::~Explodeable() = default;

void Explodeable::Fields(engine::FieldVisitor& f) {
  f("_minStageForExplode", _minStageForExplode)("_addingSize", _addingSize)("_fadeDuration", _fadeDuration)(
      "_pushForce", _pushForce)("_addingUpPushForce", _addingUpPushForce)("_canBreakOtherExplodeable",
                                                                          _canBreakOtherExplodeable)(
      "_particle", _particle)("_particleSpawnOffset", _particleSpawnOffset)("_postParticles", _postParticles)(
      "_postObjects", _postObjects);
}

void Explodeable::OnCreated() {
  _selfMesh = GetComponent<engine::MeshRenderer>();
  _selfRigidbody = GetComponent<engine::Rigidbody>();
  _selfCollider = GetComponent<engine::Collider>();
  // Smashes come in runs; a few bursts ready beforehand keep the run's frames from building any.
  engine::TemplatePool::Get().Reserve(_particle.get(), kReadyEffects);
  // Each piece fades with a tween of its own; the pool is made ready at load, not mid-smash.
  engine::TweenSystem::Ensure();
  engine::TweenManager::Default().Reserve(kReadyTweens);

  // A prop that cannot show its intact self is refused rather than half-smashed later.
  engine::MeshRenderer* mesh = _selfMesh.get();
  const engine::Mesh* drawn = mesh ? mesh->mesh() : nullptr;
  const std::string problem =
      engine::CheckFracturable(drawn ? &drawn->data() : nullptr, "explodeable '" + gameObject()->name() + "'");
  if (!problem.empty()) {
    _usable = false;
    engine::Log::Error(problem + "; the prop stays intact");
  }

  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
    if (body == _selfRigidbody.get()) continue;
    body->SetIsKinematic(true);
    _children.emplace_back(body);
    // The pieces take the prop's contacts once it has gone off.
    if (_canBreakOtherExplodeable) {
      auto* relay = body->GetComponent<ExplodeableDebris>();
      if (!relay) relay = body->gameObject()->AddComponent<ExplodeableDebris>();
      relay->SetOwner(this);
    }
  }
  ParkPieces();
  _postEffect = std::make_unique<IOBuildPostEffect>(_postParticles, _postObjects);
}

void Explodeable::ParkPieces() {
  // Each resting piece gets its body and colliders now, parked out of the physics world
  // while its object is off: the smash switches them on without building anything.
  std::vector<engine::GameObject*> woken;
  for (auto& ref : _children) {
    engine::Rigidbody* piece = ref.get();
    if (!piece || piece->gameObject()->activeSelf()) continue;
    piece->gameObject()->SetActive(true);
    woken.push_back(piece->gameObject());
  }
  if (woken.empty()) return;
  engine::PhysicsSystem::Get().SyncTransforms();
  for (engine::GameObject* go : woken) go->SetActive(false);
}

int Explodeable::MinStageForExplode() const { return _usable ? _minStageForExplode : INT_MAX; }

void Explodeable::Explode() {
  if (_isExploded || !_usable) return;
  SpawnParticle();
  Exploding.Raise();
  if (engine::MeshRenderer* mesh = _selfMesh.get()) mesh->SetEnabled(false);
  for (auto& ref : _children) {
    engine::Rigidbody* piece = ref.get();
    if (!piece) continue;
    // Dynamic before it is switched on: its body is then made once, as a dynamic one.
    piece->SetIsKinematic(false);
    piece->gameObject()->SetActive(true);
    engine::Vector2 axis = engine::Random::insideUnitCircle();
    axis = axis.sqrMagnitude() > 1e-8f ? axis.normalized() : engine::Vector2{1, 0};
    piece->AddTorque({kSpinSpeed * axis.x, kSpinSpeed * axis.y, 0}, engine::ForceMode::VelocityChange);
    Push(piece, _pushForce);
    Fade(piece->gameObject(), _fadeDuration);
  }
  if (engine::Rigidbody* self = _selfRigidbody.get()) self->SetIsKinematic(true);
  if (engine::Collider* c = _selfCollider.get()) c->SetEnabled(false);
  _isExploded = true;
  Exploded.Raise(this);
  if (_postEffect) _postEffect->PostEffectOn();
}

void Explodeable::Push(engine::Rigidbody* body, float force) {
  if (!body) return;
  const engine::Vector3 away = body->transform()->position() - transform()->position();
  // A piece at the very centre goes straight up rather than nowhere.
  const engine::Vector3 direction = away.sqrMagnitude() > 1e-8f ? away.normalized() : engine::Vector3::up();
  body->AddForce(direction * force, engine::ForceMode::VelocityChange);
  body->AddForce(engine::Vector3::up() * _addingUpPushForce, engine::ForceMode::VelocityChange);
}

void Explodeable::Fade(engine::GameObject* object, float duration) {
  if (!object) return;
  engine::TweenSystem::Ensure();
  engine::Ref<engine::GameObject> target(object);
  engine::TransformTweens::Scale(object->transform(), engine::Vector3::zero(), duration)
      .SetEase(engine::Ease::InOutCubic)
      .OnComplete([target] {
        if (engine::GameObject* o = target.get()) o->SetActive(false);
      });
}

void Explodeable::SpawnParticle() {
  if (!_particle) return;
  engine::GameObject* copy =
      engine::TemplatePool::Get().Take(_particle.get(), transform()->position() + _particleSpawnOffset);
  if (!copy) return;
  // A template saved without play-on-awake still shows. The burst switches itself off when
  // done (rather than being destroyed) so that the next smash reuses it.
  if (auto* ps = copy->GetComponentInChildren<engine::ParticleSystem>()) {
    if (ps->settings().stopAction == engine::ParticleStopAction::Destroy)
      ps->settings().stopAction = engine::ParticleStopAction::Disable;
    ps->Play();
  }
}

void Explodeable::OnCollisionEnter(const engine::Collision& collision) { CollideWith(collision.gameObject); }

void Explodeable::CollideWith(engine::GameObject* other) {
  if (!other || !other->transform()->parent()) return;
  if (InSelfOrParents<IPropSmasher>(other)) Explode();
  if (_canBreakOtherExplodeable && _isExploded) {
    Explodeable* that = InSelfOrParents<Explodeable>(other);
    if (that && that != this) that->Explode();
  }
}

}  // namespace game

using game::Explodeable;
ENGINE_REGISTER_COMPONENT(Explodeable)
