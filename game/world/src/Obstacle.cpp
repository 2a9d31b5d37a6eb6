#include <game/levels/RoadContracts.h>
#include <game/world/Obstacle.h>

#include <engine/core/Fields.h>

namespace game {

void Obstacle::Fields(engine::FieldVisitor& f) { f("_damage", _damage); }

void Obstacle::OnFirstFrame() { FindRoadSpawner(); }

void Obstacle::FindRoadSpawner() {
  _looked = true;
  _roadSpawner = GetComponentInParent<IRoadSpawner>(true);
}

float Obstacle::ApplyDamage() {
  // A hit in the obstacle's first frame comes before its first-frame look-up.
  if (!_looked) FindRoadSpawner();
  // The monster runs through a barrier: every box of its body, and the shape that replaces
  // it when the hit changes its stage, touches it again. That is one collision.
  if (_hit) return 0;
  // Any armed obstacle counts, whichever way it changes the size: the ones that hurt
  // shrink the monster, and those are the hits the level's count is for.
  if (_damage != 0.0f) {
    _hit = true;
    if (IRoadSpawner* spawner = _roadSpawner.get()) spawner->IncreaseNumberCollision();
  }
  return _damage;
}

}  // namespace game

using game::Obstacle;
ENGINE_REGISTER_COMPONENT(Obstacle)
ENGINE_REGISTER_METHOD(Obstacle, ChangedDamage)
