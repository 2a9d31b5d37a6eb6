/*
 * Turns Bullet's contact manifolds into enter, stay and exit reports, one per collider pair and
 * update. Update fills _reports and _points through Touch, and Deliver then hands them to the
 * listener. _pairs lives on between updates, with _index mapping each pair's key to its position,
 * so a pair that is no longer touched can be noticed. Collider epochs stored with pairs and
 * reports reveal a collider that has left or re-entered since.
 */
#include "ContactTracker.h"

#include "BulletConvert.h"
#include "ColliderLookup.h"

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

ContactTracker::ContactTracker(WorldState& state, const BodySystem& bodies) : _state(state), _bodies(bodies) {
  _pairs.reserve(1024);
  _reports.reserve(1024);
  _points.reserve(4096);
}

// A dead slot gives 0, the same as a collider out of the world, so it matches no stored pair.
uint32_t ContactTracker::EpochOf(uint32_t slot) const {
  return _state.colliders.Alive(slot) ? _state.colliders[slot].epoch : 0;
}

void ContactTracker::Update() {
  ++_step;
  _reports.clear();
  _points.clear();

  btCollisionDispatcher& dispatcher = _state.bullet.dispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    const int n = m.getNumContacts();
    // Bullet keeps a manifold while two bounding boxes overlap, so an empty one is no contact.
    if (n == 0) continue;
    const btCollisionShape* s0 = m.getBody0()->getCollisionShape();
    const btCollisionShape* s1 = m.getBody1()->getCollisionShape();
    if (!s0->isCompound() && !s1->isCompound()) {
      Touch(s0->getUserIndex(), s1->getUserIndex(), m, 0, n);
      continue;
    }
    // A compound manifold may hold points of several collider pairs: report runs of them.
    int runStart = 0, run0 = kNone, run1 = kNone;
    // Points belonging to (2,7), (2,7), (3,7), (3,7) give Touch for range 0 to 2, then 2 to 4. The
    // last run has no change after it, so it is sent once the loop ends.
    for (int p = 0; p < n; ++p) {
      const btManifoldPoint& pt = m.getContactPoint(p);
      int c0 = ColliderOfPart(s0, pt.m_partId0, pt.m_index0);
      int c1 = ColliderOfPart(s1, pt.m_partId1, pt.m_index1);
      if (p > 0 && (c0 != run0 || c1 != run1)) {
        Touch(run0, run1, m, runStart, p);
        runStart = p;
      }
      run0 = c0;
      run1 = c1;
    }
    Touch(run0, run1, m, runStart, n);
  }

  // Pairs not touched this step are over; those whose colliders left the world end silently.
  for (size_t i = 0; i < _pairs.size();) {
    const Pair p = _pairs[i];
    if (p.lastStep == _step) {
      ++i;
      continue;
    }
    if (EpochOf(p.a) == p.epochA && EpochOf(p.b) == p.epochB) {
      _reports.push_back({p.a, p.b, p.epochA, p.epochB, 0, 0, Phase::Exit, p.trigger});
    }
    _index.Erase(Key(p.a, p.b));
    // The last pair fills the gap, so its index entry must follow. i stays put because the moved
    // pair has yet to be checked.
    if (i + 1 != _pairs.size()) {
      _pairs[i] = _pairs.back();
      *_index.Find(Key(_pairs[i].a, _pairs[i].b)) = static_cast<uint32_t>(i);
    }
    _pairs.pop_back();
  }
}

void ContactTracker::Touch(int c0, int c1, const btPersistentManifold& m, int from, int to) {
  if (c0 < 0 || c1 < 0 || c0 == c1) return;
  const ColliderRecord& r0 = _state.colliders[c0];
  const ColliderRecord& r1 = _state.colliders[c1];
  if (r0.epoch == 0 || r1.epoch == 0) return;
  // One interested collider is enough for the pair to be tracked.
  if (!r0.reportContacts && !r1.reportContacts) return;

  // The lower slot is a, so both orders from Bullet share one key: 7 and 3 become a = 3, b = 7,
  // with epochs swapped to match.
  const bool swapped = c0 > c1;
  const uint32_t a = swapped ? c1 : c0, b = swapped ? c0 : c1;
  const uint32_t epochA = swapped ? r1.epoch : r0.epoch, epochB = swapped ? r0.epoch : r1.epoch;
  const uint64_t key = Key(a, b);
  auto [index, inserted] = _index.Insert(key, static_cast<uint32_t>(_pairs.size()));
  if (inserted) _pairs.push_back({a, b, epochA, epochB, 0, 0, false});
  Pair& pair = _pairs[*index];
  if (inserted || pair.epochA != epochA || pair.epochB != epochB) {
    // New, or a collider came back into the world: a fresh contact either way.
    pair = {a, b, epochA, epochB, 0, 0, r0.isTrigger || r1.isTrigger};
  }
  if (pair.lastStep != _step) {
    // lastStep is 0 only on a pair created or reset just above.
    const Phase phase = pair.lastStep == 0 ? Phase::Enter : Phase::Stay;
    pair.lastStep = _step;
    pair.event = static_cast<uint32_t>(_reports.size());
    _reports.push_back({a, b, epochA, epochB, static_cast<uint32_t>(_points.size()), 0, phase, pair.trigger});
  }
  // Triggers report the touch alone, without points.
  if (pair.trigger) return;

  Report& report = _reports[pair.event];
  // A report's points must be contiguous. If it holds 4 at index 0 and another pair then added 3,
  // they are copied to 7 through 10 and firstPoint becomes 11 - 4 = 7; the old copies go unused.
  if (report.firstPoint + report.pointCount != _points.size()) {
    // Points of this pair from an earlier manifold are not at the end: move them there.
    for (uint32_t k = 0; k < report.pointCount; ++k) _points.push_back(_points[report.firstPoint + k]);
    report.firstPoint = static_cast<uint32_t>(_points.size() - report.pointCount);
  }
  // Bullet's normal points from body 1 to body 0; reports see it from collider `a`.
  const float sign = swapped ? -1.0f : 1.0f;
  for (int p = from; p < to; ++p) {
    const btManifoldPoint& pt = m.getContactPoint(p);
    _points.push_back({ToEngine((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                       ToEngine(pt.m_normalWorldOnB) * sign, float(pt.getDistance())});
  }
  report.pointCount += static_cast<uint32_t>(to - from);
}

ContactSide ContactTracker::SideOf(uint32_t slot) const {
  const ColliderRecord& c = _state.colliders[slot];
  ContactSide side;
  side.collider = _state.colliders.IdOf<ColliderTag>(slot);
  side.colliderUserData = c.userData;
  if (c.body != kNone) {
    side.body = _state.bodies.IdOf<BodyTag>(c.body);
    side.bodyUserData = _state.bodies[c.body].userData;
  }
  return side;
}

Vector3 ContactTracker::VelocityOf(uint32_t slot) const {
  int32_t body = _state.colliders[slot].body;
  // A collider without a body counts as standing still.
  return body == kNone ? Vector3{} : _bodies.ContactVelocity(body);
}

// Taken as a reference to the pointer, so a listener that is replaced or cleared during a callback
// takes effect before the next report.
void ContactTracker::Deliver(ContactListener* const& current) {
  // Indexing, not iterators: the walk must survive anything the listener does to the world,
  // and every report re-checks that both colliders are still the ones it was made for.
  for (size_t i = 0; i < _reports.size() && current; ++i) {
    ContactListener& listener = *current;
    // Copied, so the report in hand does not depend on the buffer during the callback.
    const Report r = _reports[i];
    if (EpochOf(r.a) != r.epochA || EpochOf(r.b) != r.epochB) continue;
    if (r.trigger) {
      TriggerContact t{SideOf(r.a), SideOf(r.b)};
      switch (r.phase) {
        case Phase::Enter: listener.OnTriggerEnter(t); break;
        case Phase::Stay: listener.OnTriggerStay(t); break;
        case Phase::Exit: listener.OnTriggerExit(t); break;
      }
      continue;
    }
    // The velocity is a relative to b: 3 and 1 along an axis give 2. An exit carries zero velocity
    // and no points.
    ContactReport c(SideOf(r.a), SideOf(r.b), r.phase == Phase::Exit ? Vector3{} : VelocityOf(r.a) - VelocityOf(r.b),
                _points.data() + r.firstPoint, static_cast<int>(r.pointCount));
    switch (r.phase) {
      case Phase::Enter: listener.OnCollisionEnter(c); break;
      case Phase::Stay: listener.OnCollisionStay(c); break;
      case Phase::Exit: listener.OnCollisionExit(c); break;
    }
  }
}

}  // namespace engine::physics_detail
