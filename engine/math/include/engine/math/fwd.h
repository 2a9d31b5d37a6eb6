#pragma once
// Forward declarations of the math types, for headers that only pass them by reference.

namespace engine {

struct Vector2;
struct Vector3;
struct Vector4;
struct Vector2Int;
struct Color;
struct Quaternion;
struct Matrix4x4;
struct Bounds;
struct ContactPoint;
struct MeshData;

}  // namespace engine
