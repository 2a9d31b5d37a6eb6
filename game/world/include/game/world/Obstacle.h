#pragma once
// Something on the road that changes the monster's size when it runs into it (a negative
// damage shrinks it). It hits once: the monster passes through it, and the later contacts
// of that pass are the same collision. The hit of an armed obstacle is counted for the
// level by the road spawner among its parents; a zone can disarm it for good.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/world/IObstacle.h>

namespace game {

class IRoadSpawner;

class Obstacle final : public engine::Component, public IObstacle {
  ENGINE_TYPE(Obstacle)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnFirstFrame() override;

  /// The damage of the first hit (counted when non-zero); 0 for every later one.
  float ApplyDamage() override;
  /// Disarms it (bound in the scene, or by its zone).
  void ChangedDamage() { _damage = 0; }
  float damage() const { return _damage; }

 private:
  void FindRoadSpawner();

  float _damage = -0.2f;
  engine::Ref<IRoadSpawner> _roadSpawner;
  bool _looked = false;
  bool _hit = false;
};

}  // namespace game
