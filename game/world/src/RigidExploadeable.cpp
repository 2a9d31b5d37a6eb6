#include <game/world/DemolishableBody.h>
#include <game/world/RigidExploadeable.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/TemplatePool.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/particles/ParticleSystem.h>

namespace game {

void RigidExploadeable::Fields(engine::FieldVisitor& f) { f("_effect", _effect); }

void RigidExploadeable::OnCreated() {
  _rigid = GetComponent<DemolishableBody>();
  // Bursts come with every smash of a run: copies made at load are reused.
  engine::TemplatePool::Get().Reserve(_effect.get(), 2);
}

void RigidExploadeable::Explode() {
  Exploding.Raise();
  if (_effect) {
    if (engine::GameObject* copy =
            engine::TemplatePool::Get().Take(_effect.get(), transform()->position() + engine::Vector3{0, 1, 0})) {
      // The burst switches itself off when done, rather than going, so the next smash reuses it.
      if (auto* ps = copy->GetComponentInChildren<engine::ParticleSystem>()) {
        if (ps->settings().stopAction == engine::ParticleStopAction::Destroy)
          ps->settings().stopAction = engine::ParticleStopAction::Disable;
        ps->Play();
      }
    }
  }
  if (DemolishableBody* body = _rigid.get()) body->Demolish();
}

}  // namespace game

using game::RigidExploadeable;
ENGINE_REGISTER_COMPONENT(RigidExploadeable)
