// The smash-road workload in plain Bullet and Detour calls, the baseline the engine's
// program is held to: the same placement, rules and measurements, with nothing of ours in
// between (no scene objects, no components, no frame loop).
#include <btBulletDynamicsCommon.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <memory>

#include "SmashRoadWorkload.h"
#include "testkit/AllocationCounter.h"

using namespace smashroad;

namespace {

// Single bits, unlike the layer numbers of the engine's program, because Bullet combines groups
// into masks.
constexpr int kGroundGroup = 1, kBuildingGroup = 2, kDebrisGroup = 4, kMonsterGroup = 8, kCrowdGroup = 16;

struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;
  // Appends one box as 8 corners and 12 triangles. The bits of i choose the sides: 1 for +x, 2 for
  // +y, 4 for +z, so corner 5 lies at +x, -y, +z.
  void Box(V3 c, V3 size) {
    // Index of this box's first corner: after one box there are 24 floats, so the second starts at
    // 8.
    int base = int(verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
      verts.push_back(c.x + ((i & 1) ? 0.5f : -0.5f) * size.x);
      verts.push_back(c.y + ((i & 2) ? 0.5f : -0.5f) * size.y);
      verts.push_back(c.z + ((i & 4) ? 0.5f : -0.5f) * size.z);
    }
    // The order of corners sets the normal. Triangle 2, 6, 7 on the top faces up; reversed, it
    // would face down and Recast would not mark it walkable.
    static const int kFaces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 4, 6}, {0, 6, 2},
                                      {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (const auto& f : kFaces)
      for (int k : f) tris.push_back(base + k);
  }
};

// Recast's solo-mesh pipeline with the workload's settings; the Detour mesh, or null.
dtNavMesh* Bake(const Geometry& g) {
  rcContext ctx(false);
  rcConfig c{};
  c.cs = 0.3f;
  c.ch = 0.2f;
  c.walkableSlopeAngle = 45;
  // Recast wants these three in whole cells. Height and radius round up and climb rounds down, so
  // the result errs towards caution: 1.2 / 0.2 gives 6, 0.9 / 0.2 gives 4 (not 4.5), and 0.3 / 0.3
  // gives 1.
  c.walkableHeight = int(std::ceil(1.2f / c.ch));
  c.walkableClimb = int(std::floor(0.9f / c.ch));
  c.walkableRadius = int(std::ceil(0.3f / c.cs));
  c.maxEdgeLen = int(12 / c.cs);
  c.maxSimplificationError = 1.3f;
  // Region sizes are areas in cells, 64 and 400, not lengths.
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = 6;
  c.detailSampleDist = c.cs * 6;
  c.detailSampleMaxError = c.ch * 1;
  const int nv = int(g.verts.size() / 3), nt = int(g.tris.size() / 3);
  rcCalcBounds(g.verts.data(), nv, c.bmin, c.bmax);
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  rcHeightfield* solid = rcAllocHeightfield();
  rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch);
  // Zero means not walkable; the next call marks only triangles whose slope is below the limit,
  // and rasterizing carries the marks into the spans.
  std::vector<unsigned char> areas(nt, 0);
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, g.verts.data(), nv, g.tris.data(), nt, areas.data());
  rcRasterizeTriangles(&ctx, g.verts.data(), nv, g.tris.data(), areas.data(), nt, *solid, c.walkableClimb);
  // The filters change which spans count as walkable, so they must run before the compact
  // heightfield is built from those spans.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf);
  // The compact heightfield holds its own copy of what it needs, so the solid one can go.
  rcFreeHeightField(solid);
  // Pulls the walkable area back from edges and obstacles by the agent radius, so that a path for
  // the agent's centre keeps its body clear of them.
  rcErodeWalkableArea(&ctx, c.walkableRadius, *chf);
  // The region builder needs this distance field, so the two calls cannot be swapped.
  rcBuildDistanceField(&ctx, *chf);
  rcBuildRegions(&ctx, *chf, 0, c.minRegionArea, c.mergeRegionArea);
  rcContourSet* cset = rcAllocContourSet();
  rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *cset);
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *pmesh);
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *dmesh);
  // Query filters accept a polygon only if its flags share a bit with the include flags. Main sets
  // those to 1, so a polygon left at 0 could not be found or crossed.
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->flags[i] = 1;
    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
  }
  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // These are in world units, unlike the cell counts given to Recast above.
  p.walkableHeight = 1.2f;
  p.walkableRadius = 0.3f;
  p.walkableClimb = 0.9f;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  bool ok = dtCreateNavMeshData(&p, &data, &size);
  // Detour has packed its own copy into data, so the intermediate meshes are freed whether or not
  // that worked.
  rcFreeCompactHeightfield(chf);
  rcFreeContourSet(cset);
  rcFreePolyMesh(pmesh);
  rcFreePolyMeshDetail(dmesh);
  if (!ok) return nullptr;
  dtNavMesh* mesh = dtAllocNavMesh();
  // The flag hands data over to the mesh, which frees it together with the tile.
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFreeNavMesh(mesh);
    return nullptr;
  }
  return mesh;
}

// object is owned by statics and the debris by bodies, both in main. standing guards against a
// second break, while brokenAt tells when the debris is due for removal.
struct Building {
  btCollisionObject* object = nullptr;
  std::vector<btRigidBody*> debris;
  int brokenAt = -1;
  bool standing = true;
};

// Collects the standing buildings a shape touches.
struct BreakCallback : btCollisionWorld::ContactResultCallback {
  std::vector<int>* found;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet also reports points that are near but still apart; a positive distance means there is
    // no contact yet.
    if (cp.getDistance() > 0) return 0;
    // The probe can arrive as either object. It has user index -1, so the side with an index of 0
    // or more is the building.
    const btCollisionObject* other = a->getCollisionObject()->getUserIndex() >= 0 ? a->getCollisionObject()
                                                                                  : b->getCollisionObject();
    int index = other->getUserIndex();
    // A box can yield several contact points, and each building should be listed once.
    if (index >= 0 && std::find(found->begin(), found->end(), index) == found->end()) found->push_back(index);
    return 0;
  }
};

btVector3 Bt(V3 v) { return {v.x, v.y, v.z}; }

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return 2;
  Placement p = Place(o);
  Results r;

  Geometry geometry;
  geometry.Box({100, -0.5f, 0}, {60, 1, 60});
  for (const V3& ob : p.obstacles) geometry.Box(ob, {2, 2, 2});
  dtNavMesh* mesh = nullptr;
  std::vector<double> bakes;
  for (int i = 0; i < 5; ++i) {
    auto t0 = Clock::now();
    dtNavMesh* m = Bake(geometry);
    bakes.push_back(Ms(t0, Clock::now()));
    if (!m) {
      std::fprintf(stderr, "bake failed\n");
      return 1;
    }
    // Only the last mesh is kept. Freeing the former one happens after the clock is read, so it
    // adds nothing to the bake time.
    if (mesh) dtFreeNavMesh(mesh);
    mesh = m;
  }
  r.navbakeFirstMs = bakes[0];
  r.navbakeMs = Median(bakes);
  // The cast picks the const overload of getTile, as the other one is private. A solo mesh has a
  // single tile, number 0.
  r.navmeshPolygons = static_cast<const dtNavMesh*>(mesh)->getTile(0)->header->polyCount;

  auto setup0 = Clock::now();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity({0, -9.81f, 0});
  world.setForceUpdateAllAabbs(false);  // statics never move
  const int all = kGroundGroup | kBuildingGroup | kDebrisGroup | kMonsterGroup | kCrowdGroup;

  // Bullet takes half extents: 20, 0.5, 230 is the same ground as the engine program's 40, 1, 460.
  btBoxShape groundShape({20, 0.5f, 230}), platformShape({30, 0.5f, 30}), buildingShape({1, 1.5f, 1}),
      obstacleShape({1, 1, 1});
  btBoxShape debrisShape({kDebrisEdge / 2, kDebrisEdge / 2, kDebrisEdge / 2});
  debrisShape.setMargin(0.02f);
  // Bullet's capsule height is the straight part only, so both round ends are subtracted from the
  // full height.
  btCapsuleShape monsterShape(kMonsterRadius, kMonsterHeight - 2 * kMonsterRadius);
  btCapsuleShape agentShape(kAgentRadius, kAgentHeight - 2 * kAgentRadius);
  // Held by pointer because the world keeps raw addresses, which must stay valid while the vector
  // grows.
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  auto addStatic = [&](btCollisionShape* shape, V3 at, int group, int index) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(shape);
    obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at)));
    obj->setUserIndex(index);
    // The mask leaves out the object's own group, so statics are not paired with others of their
    // kind.
    world.addCollisionObject(obj.get(), group, all & ~group);
    statics.push_back(std::move(obj));
    return statics.back().get();
  };
  addStatic(&groundShape, {0, -0.5f, 200}, kGroundGroup, -1);
  btVector3 debrisInertia;
  // Every debris cube has the same shape and a mass of 1, so one inertia serves them all.
  debrisShape.calculateLocalInertia(1, debrisInertia);
  std::vector<Building> buildings(o.buildings);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int b = 0; b < o.buildings; ++b) {
    buildings[b].object = addStatic(&buildingShape, p.buildings[b], kBuildingGroup, b);
    for (int j = 0; j < o.debris; ++j) {
      V3 off = p.debrisOffset[j];
      V3 at{p.buildings[b].x + off.x, p.buildings[b].y + off.y, p.buildings[b].z + off.z};
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &debrisShape, debrisInertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), Bt(at));
      bodies.push_back(std::make_unique<btRigidBody>(info));
      bodies.back()->setUserIndex(-1);
      buildings[b].debris.push_back(bodies.back().get());  // parked: not in the world
    }
  }
  // Adds a body that is moved by hand. Mass 0 and the kinematic flag keep forces from moving it,
  // and with deactivation disabled it does not fall asleep between moves.
  auto kinematic = [&](btCollisionShape* shape, V3 at, int group) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), Bt(at));
    bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* body = bodies.back().get();
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setUserIndex(-1);
    // The crowd keeps its own group in the mask, so agents can pair with one another; other groups
    // leave theirs out.
    world.addRigidBody(body, group, all & ~(group == kCrowdGroup ? 0 : group));
    return body;
  };
  btRigidBody* monster = kinematic(&monsterShape, MonsterAt(0), kMonsterGroup);
  addStatic(&platformShape, {100, -0.5f, 0}, kGroundGroup, -1);
  for (const V3& ob : p.obstacles) addStatic(&obstacleShape, ob, kGroundGroup, -1);

  dtCrowd* crowd = dtAllocCrowd();
  // At least one slot, so that a run with no agents still sets up a crowd.
  crowd->init(std::max(1, o.agents), kAgentRadius, mesh);
  // Agents use filter 0, as their parameters are zeroed, and it must accept the flag that Bake
  // gave the polygons.
  crowd->getEditableFilter(0)->setIncludeFlags(1);
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  query->init(mesh, 2048);
  dtQueryFilter filter;
  filter.setIncludeFlags(1);
  // Half extents of the search box around a point. Starting places get twice the reach of
  // destinations.
  const float extents[3] = {1, 2, 1}, startExtents[3] = {2, 4, 2};
  struct Agent {
    int id;
    btRigidBody* body;
    Stream targets{0, 0, 0};
    float lastX, lastZ;
    bool awaiting = false;
  };
  std::vector<Agent> agents;
  for (int i = 0; i < o.agents; ++i) {
    V3 s = p.agentStarts[i];
    float at[3] = {s.x, 0, s.z}, nearest[3];
    dtPolyRef ref = 0;
    // Snaps the start onto the mesh, as the crowd needs a point on a polygon.
    query->findNearestPoly(at, startExtents, &filter, &ref, nearest);
    dtCrowdAgentParams ap{};
    ap.radius = kAgentRadius;
    ap.height = kAgentHeight;
    ap.maxAcceleration = kAgentSpeed * 60;
    ap.maxSpeed = kAgentSpeed;
    ap.collisionQueryRange = kAgentNeighbourRange;
    ap.pathOptimizationRange = kAgentRadius * 30;
    ap.separationWeight = 2;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION;
    // Stream 4 with the agent's number is what the engine program uses too, so both send agent i
    // to the same series of destinations.
    Agent a{crowd->addAgent(nearest, &ap), kinematic(&agentShape, s, kCrowdGroup), Stream(o.seed, 4, i), s.x, s.z};
    agents.push_back(a);
  }
  r.setupMs = Ms(setup0, Clock::now());

  btCollisionObject probe;
  probe.setCollisionShape(&monsterShape);
  probe.setUserIndex(-1);
  std::vector<int> found;
  found.reserve(16);
  BreakCallback callback;
  callback.found = &found;
  // Limits the test to buildings, so ground, debris and crowd do not reach the callback.
  callback.m_collisionFilterGroup = kMonsterGroup;
  callback.m_collisionFilterMask = kBuildingGroup;
  int active = 0;

  r.frameMs.resize(o.frames);
  std::unique_ptr<testkit::AllocationCounter> counter;
  auto start = Clock::now();
  for (int f = 0; f < o.frames; ++f) {
    if (f == kCountFrom) counter = std::make_unique<testkit::AllocationCounter>(testkit::AllocationCounter::Threads::All);
    V3 m = MonsterAt(f);
    btTransform pose(btQuaternion::getIdentity(), Bt(m));
    monster->setWorldTransform(pose);

    auto t0 = Clock::now();
    probe.setWorldTransform(pose);
    found.clear();
    world.contactTest(&probe, callback);
    // Buildings are removed here and not in the callback, since that would change the world while
    // contactTest is still going through it.
    for (int index : found) {
      Building& b = buildings[index];
      if (!b.standing) continue;
      b.standing = false;
      b.brokenAt = f;
      ++r.buildingsBroken;
      world.removeCollisionObject(b.object);
      Stream spin(o.seed, 5, std::uint32_t(index));
      for (size_t j = 0; j < b.debris.size(); ++j) {
        btRigidBody* d = b.debris[j];
        // The bodies were built at their starting places, so entering the world is enough to
        // position them. Their mask is all groups, so debris also collides with debris.
        world.addRigidBody(d, kDebrisGroup, all);
        d->setLinearVelocity(Bt(DebrisVelocity(p.debrisOffset[j])));
        d->setAngularVelocity(Bt(DebrisSpin(spin)));
        d->activate(true);
      }
      active += int(b.debris.size());
      r.debrisPeakActive = std::max(r.debrisPeakActive, active);
    }
    auto t1 = Clock::now();
    r.phaseDetect += Ms(t0, t1);

    for (Building& b : buildings) {
      if (b.brokenAt < 0 || b.brokenAt + kDebrisLife != f) continue;
      for (size_t j = 0; j < b.debris.size(); ++j) {
        btVector3 at = b.debris[j]->getWorldTransform().getOrigin();
        V3 off = p.debrisOffset[j];
        int index = int(&b - buildings.data());
        btVector3 parked = Bt(p.buildings[index]) + Bt(off);
        // Compares the pose with the place the cube was created at, giving the straight-line
        // travel that the engine program also sums.
        r.debrisTravel += (at - parked).length();
        world.removeRigidBody(b.debris[j]);
        ++r.debrisRemoved;
      }
      active -= int(b.debris.size());
    }

    for (size_t i = 0; i < agents.size(); ++i) {
      Agent& a = agents[i];
      const dtCrowdAgent* ca = crowd->getAgent(a.id);
      if (a.awaiting) {
        // Other target states mean that the search is still going on, so the flag stays set and is
        // looked at again next frame.
        if (ca->targetState == DT_CROWDAGENT_TARGET_FAILED) ++r.emptyPaths;
        if (ca->targetState == DT_CROWDAGENT_TARGET_VALID || ca->targetState == DT_CROWDAGENT_TARGET_FAILED)
          a.awaiting = false;
      }
      int phase = p.agentPhase[i];
      if (f < phase || (f - phase) % kRetarget != 0) continue;
      float target[3] = {71 + 58 * a.targets.Uniform(), 0, 0};
      target[2] = -29 + 58 * a.targets.Uniform();
      float nearest[3];
      dtPolyRef ref = 0;
      ++r.pathQueries;
      query->findNearestPoly(target, extents, &filter, &ref, nearest);
      // A zero ref means that no polygon lies within reach. The request is then not made, and the
      // query counts as an empty path at once.
      a.awaiting = ref && crowd->requestMoveTarget(a.id, ref, nearest);
      if (!a.awaiting) ++r.emptyPaths;
    }

    auto t2 = Clock::now();
    // With 0 substeps Bullet advances once by exactly the time given, with no accumulator and no
    // interpolation.
    world.stepSimulation(kDt, 0, kDt);
    auto t3 = Clock::now();
    r.phasePhysics += Ms(t2, t3);

    // The crowd moves after physics, so the capsule poses written below are first seen by the next
    // frame's step.
    crowd->update(kDt, nullptr);
    for (Agent& a : agents) {
      const float* at = crowd->getAgent(a.id)->npos;
      float dx = at[0] - a.lastX, dz = at[2] - a.lastZ;
      r.agentsWalked += std::sqrt(dx * dx + dz * dz);
      a.lastX = at[0];
      a.lastZ = at[2];
      // Only x and z follow the agent; the capsule's centre stays at the fixed height kAgentY.
      a.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at[0], kAgentY, at[2])));
    }
    r.phaseCrowd += Ms(t3, Clock::now());

    auto now = Clock::now();
    r.frameMs[f] = Ms(start, now);
    start = now;
  }
  if (counter) r.allocations = counter->Count();
  Print("raw", o, p, r);
  // The query and the crowd refer to the mesh, so they are freed before it.
  dtFreeNavMeshQuery(query);
  dtFreeCrowd(crowd);
  // bodies is declared after the world and so is destroyed first; what is still registered must be
  // taken out here, or the world would keep dangling pointers. Parked or removed debris is not in
  // the world and is skipped.
  for (const auto& b : bodies)
    if (b->isInWorld()) world.removeRigidBody(b.get());
  for (const auto& s : statics) world.removeCollisionObject(s.get());
  dtFreeNavMesh(mesh);
  return 0;
}
