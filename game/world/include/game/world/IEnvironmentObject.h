#pragma once
// Scenery laid out along the road's path: a single object or a group placed as a row.
#include <engine/math/Vector.h>

namespace engine {
class PathCreator;
}

namespace game {

class IEnvironmentObject {
 public:
  virtual ~IEnvironmentObject() = default;
  /// Places the object at its own spot on the path moved by `positionOffset` (z along the
  /// path, x sideways, y up) and turned by `rotationOffset` (Euler degrees).
  virtual void UpdateLocation(engine::Vector3 positionOffset, engine::Vector3 rotationOffset) = 0;
  /// The path to place along; null keeps the one there is.
  virtual void Setup(engine::PathCreator* road) = 0;
};

}  // namespace game
