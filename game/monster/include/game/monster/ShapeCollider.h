#pragma once
// The collision of the visible body shape, which is what touches the world on the road
// (the body capsule is off there): pick-ups entered until the road's end, and hits
// with obstacles and props, which the body collider handles.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/world/IShapeCollider.h>

namespace game {

class GlormCollider;
class IMoneyCollector;
class IRoadMover;
class Increaser;

class ShapeCollider final : public engine::Component, public IShapeCollider {
  ENGINE_TYPE(ShapeCollider)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  /// A trigger entered: growth items and coins are collected until the road's end.
  void Enter(engine::GameObject* other);
  /// A hit: obstacles and smashable props go to the body collider, once per contact.
  void Collide(engine::GameObject* other);

 private:
  engine::Ref<Increaser> _increaser;
  engine::Ref<IMoneyCollector> _moneyCollector;
  engine::Ref<GlormCollider> _glormCollider;
  engine::Ref<IRoadMover> _roadMovement;
};

}  // namespace game
