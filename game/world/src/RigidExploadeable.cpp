#include <game/world/DemolishableBody.h>
#include <game/world/RigidExploadeable.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/particles/ParticleSystem.h>

namespace game {

void RigidExploadeable::Fields(engine::FieldVisitor& f) { f("_effect", _effect); }

void RigidExploadeable::OnCreated() { _rigid = GetComponent<DemolishableBody>(); }

void RigidExploadeable::Explode() {
  Exploding.Raise();
  if (_effect) {
    if (engine::GameObject* copy = engine::Instantiate(_effect.get())) {
      copy->transform()->SetPositionAndRotation(transform()->position() + engine::Vector3{0, 1, 0},
                                                engine::Quaternion::identity());
      if (auto* ps = copy->GetComponentInChildren<engine::ParticleSystem>()) ps->Play();
    }
  }
  if (DemolishableBody* body = _rigid.get()) body->Demolish();
}

}  // namespace game

using game::RigidExploadeable;
ENGINE_REGISTER_COMPONENT(RigidExploadeable)
