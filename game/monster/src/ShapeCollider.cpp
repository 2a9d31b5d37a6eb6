/*
 * Receives the contacts of a shape's own collider and passes them on. Triggers lead to Enter,
 * which collects growth items and coins; solid collisions lead to Collide, which hands obstacles
 * and smashables to the GlormCollider above it. That class skips contacts from colliders other
 * than its capsule, so the two do not handle the same hit twice.
 */
#include <game/monster/BodyContracts.h>
#include <game/monster/GlormCollider.h>
#include <game/monster/IRoadMover.h>
#include <game/monster/Increaser.h>
#include <game/monster/ShapeCollider.h>
#include <game/world/IncreaseableObject.h>

#include <engine/core/Collision.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/physics/Collider.h>

namespace game {

void ShapeCollider::Fields(engine::FieldVisitor& f) { f("_increaser", _increaser)("_moneyCollector", _moneyCollector); }

void ShapeCollider::OnCreated() {
  _glormCollider = GetComponentInParent<GlormCollider>(true);
  _roadMovement = GetComponentInParent<IRoadMover>(true);
}

void ShapeCollider::OnTriggerEnter(engine::Collider* other) {
  if (other) Enter(other->gameObject());
}

void ShapeCollider::OnCollisionEnter(const engine::Collision& collision) { Collide(collision.gameObject); }

void ShapeCollider::Enter(engine::GameObject* other) {
  if (!other) return;
  // Nothing is picked up once the road has ended; without a road mover, pickups always count.
  if (const IRoadMover* road = _roadMovement.get(); road && road->IsEnded()) return;
  if (auto* item = other->GetComponent<IncreaseableObject>()) {
    // Collect runs only when there is an Increaser to take its value; otherwise the item is left
    // uncollected.
    if (Increaser* increaser = _increaser.get()) increaser->Increase(item->Collect());
  }
  if (auto* coin = other->GetComponent<ICoin>()) {
    // A coin touched twice in one frame pays once.
    if (coin->Collect())
      if (IMoneyCollector* collector = _moneyCollector.get()) collector->Collect();
  }
}

void ShapeCollider::Collide(engine::GameObject* other) {
  if (!other) return;
  GlormCollider* body = _glormCollider.get();
  if (!body) return;
  // One call handles both kinds; an object that is both must not be hit twice.
  if (other->GetComponent<IObstacle>() || other->GetComponent<ISmashable>()) body->CollideWith(other);
}

}  // namespace game

using game::ShapeCollider;
ENGINE_REGISTER_COMPONENT(ShapeCollider)
