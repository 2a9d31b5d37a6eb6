#pragma once
#include <engine/math/Vector.h>

namespace engine {

/// One point of a physics contact.
struct ContactPoint {
  Vector3 point;         ///< world metres, halfway between the two surfaces
  Vector3 normal;        ///< unit, from the other collider towards this one
  float separation = 0;  ///< metres; negative while the shapes overlap
};

}  // namespace engine
