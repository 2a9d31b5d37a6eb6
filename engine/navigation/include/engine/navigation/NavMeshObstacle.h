#pragma once
// Cuts its footprint out of the navigation mesh while enabled (the mesh must have been
// baked carvable). A box (`_shape` 0, `_size` full edges, turned with the object about Y)
// or an upright cylinder (`_shape` 1, `_radius`, `_height`), around `_center`. Moving it
// farther than `_moveThreshold` carves it again at its new place.
//   {"type": "NavMeshObstacle", "fields": {"_shape": 0, "_center": [0, 1, 0], "_size": [2, 2, 2]}}
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

#include <cstdint>

namespace engine {

class NavMeshObstacle final : public Component {
  ENGINE_TYPE(NavMeshObstacle)
 public:
  enum Shape { Box = 0, Cylinder = 1 };
  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// True while it holds a hole in the current mesh.
  bool carving() const { return _ref != 0; }

 private:
  friend class NavigationSystem;
  int _shape = Box;
  Vector3 _center{0, 0, 0};
  Vector3 _size{1, 1, 1};
  float _radius = 0.5f;
  float _height = 2.0f;
  float _moveThreshold = 0.1f;
  std::uint32_t _ref = 0;
  Vector3 _carvedAt;
  bool _listed = false;
};

}  // namespace engine
