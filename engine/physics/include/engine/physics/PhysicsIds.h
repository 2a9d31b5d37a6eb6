#pragma once
// Small value handles into a PhysicsWorld. A default-constructed id is null; an id whose
// object was destroyed goes stale (the world rejects it) even after its slot is reused.
#include <cstdint>

namespace engine {

template <class Tag>
struct PhysicsHandle {
  uint32_t index1 = 0;  ///< slot + 1, so that zero means null
  uint32_t generation = 0;
  constexpr bool IsNull() const { return index1 == 0; }
  constexpr explicit operator bool() const { return index1 != 0; }
  friend constexpr bool operator==(PhysicsHandle, PhysicsHandle) = default;
};

using BodyId = PhysicsHandle<struct BodyTag>;
using ColliderId = PhysicsHandle<struct ColliderTag>;
using JointId = PhysicsHandle<struct JointTag>;

}  // namespace engine
