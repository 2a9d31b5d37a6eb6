/*
 * Gets navigation data into the NavigationSystem when the surface is enabled. It either reads a
 * baked file at once or bakes the child box colliders in the background and hands over the result
 * from a callback. A missing file, an empty name or a failed bake still calls LoadMesh, with no
 * data and a source text that says why, and _ready is set in those cases too.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/Transform.h>
#include <engine/navigation/NavMeshBaker.h>
#include <engine/navigation/NavMeshSurface.h>
#include <engine/navigation/NavigationSystem.h>
#include <engine/physics/BoxCollider.h>
#include <engine/platform/Log.h>

#include <fstream>
#include <iterator>

namespace engine {

void NavMeshSurface::Fields(FieldVisitor& f) {
  NavBuildSettings& s = _settings;
  f("_data", _data)("_bakeAtLoad", _bakeAtLoad)("_cellSize", s.cellSize)("_cellHeight", s.cellHeight)(
      "_agentRadius", s.agentRadius)("_agentHeight", s.agentHeight)("_agentMaxClimb", s.agentMaxClimb)(
      "_agentMaxSlope", s.agentMaxSlopeDegrees)("_tileSize", s.tileSize)("_carvable", s.carvable);
}

// Transforms each corner by itself, so the triangles follow rotation and scale, which
// NavGeometry::AddBox cannot express. Trigger boxes are skipped.
NavGeometry NavMeshSurface::CollectGeometry() const {
  NavGeometry g;
  for (BoxCollider* box : GetComponentsInChildren<BoxCollider>()) {
    if (box->isTrigger()) continue;
    const Transform* t = box->transform();
    Vector3 h = box->size() * 0.5f;
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i)
      corner[i] = t->TransformPoint(box->center() + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y,
                                                            (i & 4) ? h.z : -h.z});
    static const int kFaces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 4, 6}, {0, 6, 2},
                                      {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (const auto& f : kFaces) g.AddTriangle(corner[f[0]], corner[f[1]], corner[f[2]]);
  }
  return g;
}

void NavMeshSurface::OnEnabled() {
  NavigationSystem& nav = NavigationSystem::Get();
  // Numbers each enabling, so that a bake begun by an earlier one can tell it is out of date.
  ++_generation;
  if (!_bakeAtLoad) {
    _ready = true;
    std::ifstream in(Resources::ContentFile(_data), std::ios::binary);
    if (_data.empty() || !in) {
      nav.LoadMesh({}, _data.empty() ? std::string("NavMeshSurface on '") + gameObject()->name() + "' (no _data)"
                                     : _data + " (missing)");
      return;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nav.LoadMesh(bytes, _data);
    return;
  }
  _ready = false;
  Ref<NavMeshSurface> self(this);
  World* world = World::Current();
  int generation = _generation;
  BakeNavMeshAsync(CollectGeometry(), _settings, [self, world, generation](std::vector<std::uint8_t> data, std::string error) {
    NavMeshSurface* s = self.get();
    // The surface may be gone, disabled or enabled anew by the time the bake ends; its result is
    // then dropped, and a newer bake keeps its own _ready state.
    if (!s || s->_generation != generation || !s->isActiveAndEnabled()) return;
    s->_ready = true;
    NavigationSystem& nav = world->Extension<NavigationSystem>();
    if (data.empty()) {
      nav.LoadMesh({}, "bake of '" + s->gameObject()->name() + "' (" + error + ")");
      return;
    }
    nav.LoadMesh(data, "bake of '" + s->gameObject()->name() + "'");
  });
}

}  // namespace engine

using engine::NavMeshSurface;
ENGINE_REGISTER_COMPONENT(NavMeshSurface)
