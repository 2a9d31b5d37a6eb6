#pragma once
// Generated low-poly shapes, centred on the origin, Y up, front faces clockwise.
// Sizes are metres; segment counts trade smoothness for triangles (8-16 suits a phone).
#include <engine/math/MeshData.h>

namespace engine {

class MeshPrimitives {
 public:
  /// Six faces, each with its own four vertices and normal.
  static MeshData Box(Vector3 size);
  /// A box whose edges are rounded with `radius` over `segments` steps per quarter circle.
  static MeshData RoundedBox(Vector3 size, float radius, int segments, bool flat = false);
  static MeshData Sphere(float radius, int segments, int rings, bool flat = false);
  /// Along Y; `height` is the total, caps included.
  static MeshData Capsule(float radius, float height, int segments, int rings, bool flat = false);
  /// Along Y, with flat caps; `flat` also facets the side.
  static MeshData Cylinder(float radius, float height, int segments, bool flat = false);
  /// Base at -height/2, apex at +height/2.
  static MeshData Cone(float radius, float height, int segments, bool flat = false);
  /// In XZ facing +Y, divided into `subdivisions` squares per side.
  static MeshData Plane(Vector2 size, int subdivisions = 1);

  /// Splits every vertex per triangle and gives each the triangle's normal (keeps uv).
  static MeshData Flatten(const MeshData& mesh);
};

}  // namespace engine
