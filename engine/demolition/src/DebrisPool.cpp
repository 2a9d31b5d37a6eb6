/*
 * Keeps idle debris sets for reuse, filed by fracture entry and exact scale. Acquire takes the
 * newest idle set or builds one, Prewarm builds sets ahead of need, and Return parks a set and
 * files it.
 */
#include <engine/demolition/DebrisPool.h>

#include <engine/demolition/FractureCache.h>

namespace engine {

std::unique_ptr<DebrisSet> DebrisPool::Acquire(const FractureEntry& fracture, Vector3 position, Quaternion rotation,
                                               Vector3 scale, const DebrisDef& def) {
  auto it = _idle.find(Key{&fracture, scale.x, scale.y, scale.z});
  if (it != _idle.end() && !it->second.empty()) {
    std::unique_ptr<DebrisSet> set = std::move(it->second.back());
    it->second.pop_back();
    set->Place(position, rotation);
    return set;
  }
  auto set = std::make_unique<DebrisSet>();
  if (!set->Create(_world, fracture, position, rotation, scale, def)) return nullptr;
  return set;
}

void DebrisPool::Prewarm(const FractureEntry& fracture, int count, Vector3 scale, const DebrisDef& def) {
  auto& idle = _idle[Key{&fracture, scale.x, scale.y, scale.z}];
  for (int i = 0; i < count; ++i) {
    // A failed build ends the loop, and sets already made stay in the pool.
    auto set = std::make_unique<DebrisSet>();
    // Parked out of the way; Acquire places them.
    if (!set->Create(_world, fracture, {0, -1000, 0}, {}, scale, def)) return;
    idle.push_back(std::move(set));
  }
}

void DebrisPool::Return(std::unique_ptr<DebrisSet> set) {
  if (!set || set->empty()) return;
  set->Fade();
  // The set is destroyed on this return, and its bodies with it.
  if (!set->fracture()) return;  // authored pieces have no template to be reused for
  // The key is read before push_back moves the set out of the pointer.
  _idle[Key{set->fracture(), set->scale().x, set->scale().y, set->scale().z}].push_back(std::move(set));
}

int DebrisPool::idleCount() const {
  int n = 0;
  for (const auto& [key, sets] : _idle) n += static_cast<int>(sets.size());
  return n;
}

}  // namespace engine
