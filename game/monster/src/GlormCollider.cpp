/*
 * Sizes the monster's capsule to its current shape and turns hits on obstacles and smashable props
 * into changes of size, arena power and explosions. While it is enabled, Reincarnated events feed
 * FitTo. Contacts come in through OnCollisionEnter or from ShapeCollider and meet in the
 * CollideWith overload that takes a GameObject, where the stage read from the Reincarnator decides
 * what a hit does.
 */
#include <game/monster/BodyContracts.h>
#include <game/monster/GlormCollider.h>
#include <game/monster/Increaser.h>
#include <game/monster/Reincarnator.h>
#include <game/monster/Shape.h>

#include <engine/core/Collision.h>
#include <engine/core/GameObject.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/CapsuleCollider.h>

namespace game {

void GlormCollider::OnCreated() {
  _capsule = GetComponent<engine::CapsuleCollider>();
  _reincarnator = GetComponent<Reincarnator>();
  _increaser = GetComponent<Increaser>();
  _ioSize = GetComponent<IArenaPower>();
  // The capsule is on exactly while this is: a body collider that starts switched off
  // never hears a disable, and an enabled capsule would smash props on the road.
  if (!enabled())
    if (engine::CapsuleCollider* c = _capsule.get()) c->SetEnabled(false);
}

void GlormCollider::OnEnabled() {
  Reincarnator* r = _reincarnator.get();
  if (r) {
    r->Reincarnated.Subscribe(this, &GlormCollider::FitTo);
    // A change of shape while this was off went unheard, so the capsule is fitted to the current
    // shape before it is switched on.
    FitTo(r->CurrentShape());
  }
  if (engine::CapsuleCollider* c = _capsule.get()) c->SetEnabled(true);
}

void GlormCollider::OnDisabled() {
  if (Reincarnator* r = _reincarnator.get()) r->Reincarnated.Unsubscribe(this, &GlormCollider::FitTo);
  if (engine::CapsuleCollider* c = _capsule.get()) c->SetEnabled(false);
}

// A missing capsule, shape or footprint leaves the capsule at its earlier size.
void GlormCollider::FitTo(Shape* shape) {
  engine::CapsuleCollider* capsule = _capsule.get();
  if (!capsule || !shape) return;
  const auto* footprint = shape->GetComponent<engine::BoxCollider>();
  if (!footprint) return;
  const engine::Vector3 size = footprint->size();
  const engine::Vector3 scale = shape->transform()->localScale();
  capsule->SetRadius(size.x * scale.x);
  capsule->SetHeight(size.z * scale.z);
}

float GlormCollider::SizeZ() const {
  const engine::CapsuleCollider* c = _capsule.get();
  return c ? c->height() : 0.0f;
}

void GlormCollider::OnCollisionEnter(const engine::Collision& collision) {
  // The shapes' colliders move with the root's body, so their contacts arrive here as
  // well; the shape handles those itself.
  if (collision.thisCollider && collision.thisCollider != _capsule.get()) return;
  CollideWith(collision);
}

void GlormCollider::CollideWith(const engine::Collision& collision) { CollideWith(collision.gameObject); }

void GlormCollider::CollideWith(engine::GameObject* other) {
  if (!other) return;
  const Reincarnator* r = _reincarnator.get();
  // Without a Reincarnator the monster counts as stage 1 and is not treated as being at the last
  // stage.
  const int stage = r ? r->CurrentStage() : 1;
  const bool lastStage = r && stage == r->MaxStage();
  Increaser* increaser = _increaser.get();

  // At the last stage ApplyDamage is not called at all. An object that is also smashable goes on
  // to the checks below either way.
  if (auto* obstacle = other->GetComponent<IObstacle>(); obstacle && !lastStage) {
    const float damage = obstacle->ApplyDamage();
    if (increaser) increaser->Increase(damage);
  }

  auto* smashable = other->GetComponent<ISmashable>();
  if (!smashable) return;
  if (auto* prop = dynamic_cast<IStagedSmashable*>(smashable)) {
    // Too low a stage ends the hit before Explode: with MinStageForExplode at 3, a monster at
    // stage 2 leaves the prop standing and gets no AddingSize, while at stage 3 it breaks it.
    if (stage < prop->MinStageForExplode()) return;
    const auto* element = lastStage ? other->GetComponent<IArenaElement>() : nullptr;
    IArenaPower* power = _ioSize.get();
    // An arena element raises the arena power instead of the size, but only at the last stage; if
    // the element or the power is missing, AddingSize goes to the Increaser.
    if (element && power) power->Increase(element->IncreaseValue());
    else if (increaser) increaser->Increase(prop->AddingSize());
  }
  // Smashables that are not staged come straight here and break at any stage, adding no size of
  // their own.
  smashable->Explode();
}

}  // namespace game

using game::GlormCollider;
ENGINE_REGISTER_COMPONENT(GlormCollider)
