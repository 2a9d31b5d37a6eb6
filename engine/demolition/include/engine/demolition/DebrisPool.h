#pragma once
// Reuses the debris of faded breaks: a set returned here is parked, and the next break of
// the same fracture takes it instead of making bodies. Pieces are never leaked: a set is
// either in use (held by its caller) or idle here, and the pool destroys its idle sets.
#include <engine/demolition/DebrisSet.h>

#include <map>
#include <memory>
#include <vector>

namespace engine {

class DebrisPool {
 public:
  explicit DebrisPool(PhysicsWorld& world) : _world(world) {}
  DebrisPool(const DebrisPool&) = delete;
  DebrisPool& operator=(const DebrisPool&) = delete;

  /// A parked set of `fracture`'s pieces placed at the pose: an idle one when there is one,
  /// else a new one. Null when the fracture is not ready (the caller keeps the intact object).
  std::unique_ptr<DebrisSet> Acquire(const FractureEntry& fracture, Vector3 position, Quaternion rotation,
                                     Vector3 scale, const DebrisDef& def);
  /// Makes `count` idle sets ahead (at level load), so breaks during play create nothing.
  void Prewarm(const FractureEntry& fracture, int count, Vector3 scale, const DebrisDef& def);
  /// Parks the set's pieces and keeps them for the next Acquire.
  void Return(std::unique_ptr<DebrisSet> set);
  int idleCount() const;

 private:
  struct Key {
    const FractureEntry* fracture;
    float sx, sy, sz;
    auto operator<=>(const Key&) const = default;
  };
  PhysicsWorld& _world;
  std::map<Key, std::vector<std::unique_ptr<DebrisSet>>> _idle;
};

}  // namespace engine
