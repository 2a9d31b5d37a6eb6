#pragma once
// Gives its world a navigation mesh when enabled: loaded from a baked data asset
// (`_data`, a file under content/), or baked at load on a background task from the box
// colliders under this object (`_bakeAtLoad`). Bad or missing data is logged with the file
// and the reason; the world then has no mesh and its agents stand still.
//   {"type": "NavMeshSurface", "fields": {"_data": "navmesh/IO_Level1.nav"}}
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/navigation/NavBuildSettings.h>

#include <string>

namespace engine {

class NavMeshSurface final : public Component {
  ENGINE_TYPE(NavMeshSurface)
 public:
  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;

  /// The box colliders under this object, as triangles in world space.
  NavGeometry CollectGeometry() const;
  /// Set when a bake at load has finished (well or not).
  bool ready() const { return _ready; }

 private:
  std::string _data;
  bool _bakeAtLoad = false;
  NavBuildSettings _settings;
  bool _ready = false;
  int _generation = 0;
};

}  // namespace engine
