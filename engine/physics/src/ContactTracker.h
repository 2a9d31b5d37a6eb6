#pragma once
// Derives Enter/Stay/Exit reports from Bullet's contact manifolds after each step. Pairs are
// keyed by collider slots and remember the colliders' epochs: a collider that left the
// world (disabled, destroyed, re-layered) invalidates its pairs at once, so nothing more is
// reported for them, not even an Exit, and not even for reports already queued this step.
#include "BodySystem.h"
#include "PairIndex.h"
#include "WorldState.h"

#include <cstdint>
#include <vector>

class btPersistentManifold;

namespace engine::physics_detail {

class ContactTracker {
 public:
  ContactTracker(WorldState& state, const BodySystem& bodies);

  /// Reads the manifolds of the step just taken and queues its reports.
  void Update();
  /// Walks the queued reports; the listener may change the world meanwhile, and even
  /// replace itself: `listener` is read again for every report.
  void Deliver(ContactListener* const& listener);
  int PairCount() const { return static_cast<int>(_pairs.size()); }

 private:
  enum class Phase : uint8_t { Enter, Stay, Exit };
  struct Pair {
    uint32_t a, b;  // collider slots, a < b
    uint32_t epochA, epochB;
    uint32_t lastStep;  // 0 until first reported
    uint32_t event;     // index of this step's report
    bool trigger;
  };
  struct Report {
    uint32_t a, b, epochA, epochB;
    uint32_t firstPoint, pointCount;
    Phase phase;
    bool trigger;
  };

  void Touch(int c0, int c1, const btPersistentManifold& m, int from, int to);
  uint32_t EpochOf(uint32_t slot) const;
  ContactSide SideOf(uint32_t slot) const;
  Vector3 VelocityOf(uint32_t slot) const;
  static uint64_t Key(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }

  WorldState& _state;
  const BodySystem& _bodies;
  PairIndex _index;  // pair key -> index in _pairs
  std::vector<Pair> _pairs;
  std::vector<Report> _reports;
  std::vector<ContactPoint> _points;  // this step's points, normals seen from the pair's `a`
  uint32_t _step = 0;
};

}  // namespace engine::physics_detail
