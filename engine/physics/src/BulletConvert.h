#pragma once
// Engine <-> Bullet value conversions. Both use the same component formulas for vectors,
// quaternions and cross products, so values pass through unchanged whatever the handedness.
#include <engine/math/Quaternion.h>
#include <engine/math/Vector.h>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine::physics_detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q).normalized(), ToBt(p)); }
inline Vector3 ToEngine(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline Quaternion ToEngine(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

}  // namespace engine::physics_detail
