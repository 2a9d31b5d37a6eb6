#pragma once
// Marks a building of the arena, beside its Explodeable: what eating it gives, and its
// navigation obstacle, which stops cutting the walkable mesh once the building goes, so
// rivals may walk across the spot.
#include <game/monster/BodyContracts.h>

#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class NavMeshObstacle;
}

namespace game {

class Explodeable;

class IOElement final : public engine::Component, public IArenaElement {
  ENGINE_TYPE(IOElement)
 public:
  static constexpr float DefaultIncrease = 1.05f;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// The growth factor that eating this building gives.
  float IncreaseValue() const override { return _increaseValue; }

 private:
  void OnExploding();

  float _increaseValue = DefaultIncrease;
  engine::Ref<engine::NavMeshObstacle> _obstacle;
  engine::Ref<Explodeable> _explodeable;
};

}  // namespace game
