#include "BulletWorld.h"

#include "BulletConvert.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <vector>

namespace engine::physics_detail {
namespace {

// Every collision object carries the slot of the body it belongs to in userIndex2 (kNone
// for static colliders), so a body never pairs with the triggers riding on it.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
    if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (IsFixed(*o0) && IsFixed(*o1)) return false;
    int b0 = o0->getUserIndex2();
    return b0 < 0 || b0 != o1->getUserIndex2();
  }
};

// A compound body's broad-phase filter is the union of its children's layers; this refines
// it per child. Shapes carry their layer in userIndex2 and the layer matrix as userPointer.
bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* layers = static_cast<const LayerMatrix*>(a->getUserPointer());
  if (!layers) layers = static_cast<const LayerMatrix*>(b->getUserPointer());
  int la = a->getUserIndex2(), lb = b->getUserIndex2();
  if (!layers || !LayerMatrix::InRange(la) || !LayerMatrix::InRange(lb)) return true;
  return layers->Collides(la, lb);
}

// The solver's work arrays grow to the busiest step seen, and a big smash mid-run would
// grow them then: they are sized for a street's worth of bodies and contacts up front.
class ReservedSolver final : public btSequentialImpulseConstraintSolver {
 public:
  ReservedSolver(int bodies, int contacts) {
    m_tmpSolverBodyPool.reserve(bodies);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(contacts * 2);
    m_orderTmpConstraintPool.reserve(contacts);
    m_orderFrictionConstraintPool.reserve(contacts * 2);
  }
};
constexpr int kReservedSolverBodies = 512;
constexpr int kReservedSolverContacts = 1024;

// The pair cache doubles its pair array and rehashes whenever it fills, so a run that
// brings more bodies together than ever before would grow it mid-frame. It is grown once,
// up front, by pairing placeholder proxies and letting them go: the arrays keep their size.
constexpr int kReservedPairs = 4096;

void ReservePairs(btOverlappingPairCache& cache, btDispatcher* dispatcher, int pairs) {
  std::vector<btBroadphaseProxy> proxies(static_cast<size_t>(pairs) + 1);
  for (size_t i = 0; i < proxies.size(); ++i) {
    proxies[i].m_uniqueId = static_cast<int>(i) + 1;
    proxies[i].m_collisionFilterGroup = proxies[i].m_collisionFilterMask = -1;
  }
  for (size_t i = 1; i < proxies.size(); ++i) cache.addOverlappingPair(&proxies[0], &proxies[i]);
  for (size_t i = 1; i < proxies.size(); ++i) cache.removeOverlappingPair(&proxies[0], &proxies[i], dispatcher);
}

}  // namespace

void BulletWorld::ForgetContactPoints(btCollisionObject& object) {
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
    _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, _dispatcher.get());
  }
}

void BulletWorld::Rebalance() { _broadphase->optimize(); }

int BulletWorld::PairCount() const { return _broadphase->getOverlappingPairCache()->getNumOverlappingPairs(); }

bool IsFixed(const btCollisionObject& object) {
  return object.isStaticObject() && !object.isKinematicObject();
}

BulletWorld::BulletWorld(const WorldDef& def, const LayerMatrix& layers) : _layers(layers) {
  _config = std::make_unique<btDefaultCollisionConfiguration>();
  _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<ReservedSolver>(kReservedSolverBodies, kReservedSolverContacts);
  _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
  // Before the filter goes in: the placeholders stand for no collision object.
  ReservePairs(*_world->getPairCache(), _dispatcher.get(), kReservedPairs);
  _filter = std::make_unique<PairFilter>();
  _world->getPairCache()->setOverlapFilterCallback(_filter.get());
  _world->setGravity(ToBt(def.gravity));
  _world->getSolverInfo().m_numIterations = def.solverIterations;
  // Sleeping and static objects do not move; their bounds are refreshed when we move them.
  _world->setForceUpdateAllAabbs(false);
  _emptyShape = std::make_unique<btEmptyShape>();
  // Process-wide hooks, but stateless: everything they need travels on the shapes.
  gCompoundChildShapePairCallback = &ChildShapesCollide;
  gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
}

BulletWorld::~BulletWorld() = default;

void BulletWorld::TagShape(btCollisionShape* shape, int colliderSlot, int layer) const {
  shape->setUserIndex(colliderSlot);
  shape->setUserIndex2(layer);
  shape->setUserPointer(const_cast<LayerMatrix*>(&_layers));
}

}  // namespace engine::physics_detail
