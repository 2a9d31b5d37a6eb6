/*
 * Reduces the state of a level to one 64-bit number by feeding scene name, event count, pose,
 * size, stage and distance through a byte-wise accumulator. The order of the inputs counts as much
 * as their values, so adding or moving one changes the hashes and they stop matching stored ones.
 * Parts the level does not have are skipped.
 */
#include <game/autoplay/StateHash.h>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <game/autoplay/LevelObserver.h>
#include <game/fight/Character.h>
#include <game/monster/Reincarnator.h>
#include <game/monster/Size.h>
#include <game/road/RoadMovement.h>

#include <cstring>
#include <string>

namespace game {
namespace {

class Fnv {
 public:
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) _h = (_h ^ p[i]) * 1099511628211ull;
  }
  // Hashes the bit pattern, not a rounded value, so the smallest difference in a float changes the
  // result.
  void Float(float f) {
    if (f == 0) f = 0;  // -0 and 0 are the same state
    Bytes(&f, sizeof f);
  }
  void Int(long long v) { Bytes(&v, sizeof v); }
  void Vec(engine::Vector3 v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  // A result of 0 is turned into 1, so callers never receive 0.
  uint64_t value() const { return _h ? _h : 1; }

 private:
  uint64_t _h = 1469598103934665603ull;
};

}  // namespace

uint64_t StateHash(const LevelObserver& level) {
  Fnv h;
  const std::string& scene = engine::SceneManager::activeSceneName();
  h.Bytes(scene.data(), scene.size());
  h.Int(level.hubEventsSeen());
  if (const Character* glorm = level.glorm()) {
    const engine::Transform* t = glorm->transform();
    h.Vec(t->position());
    const engine::Quaternion q = t->rotation();
    h.Float(q.x);
    h.Float(q.y);
    h.Float(q.z);
    h.Float(q.w);
    h.Float(t->localPosition().x);
  }
  if (const Size* s = level.size()) h.Float(s->Value());
  if (const Reincarnator* r = level.reincarnator()) h.Int(r->CurrentStage());
  if (const RoadMovement* m = level.mover()) h.Float(m->DistanceTraveled());
  return h.value();
}

}  // namespace game
