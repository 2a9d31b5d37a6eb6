#pragma once
// A generated mesh described by a few numbers, as scene files and mesh assets give it.
// Equal shapes share one Mesh (and so one batch) within a world.
#include <engine/core/Fields.h>
#include <engine/math/MeshData.h>

#include <string>

namespace engine {

enum class PrimitiveKind { None, Box, RoundedBox, Sphere, Capsule, Cylinder, Cone, Plane };

/// "box", "roundedBox", "sphere", "capsule", "cylinder", "cone", "plane"; "" for None.
const char* PrimitiveKindName(PrimitiveKind kind);
/// False for a name that is none of the above (`out` is then None).
bool ParsePrimitiveKind(const std::string& name, PrimitiveKind& out);

struct MeshShape {
  PrimitiveKind kind = PrimitiveKind::None;
  Vector3 size = Vector3::one();  ///< Box and rounded box; a plane uses x and z. Metres.
  float radius = 0.5f;            ///< Sphere, capsule, cylinder, cone; the rounded box's edge radius.
  float height = 2.0f;            ///< Capsule (caps included), cylinder, cone.
  int segments = 12;              ///< Around the axis (per quarter circle for a rounded box); 8-16 suits a phone.
  int rings = 8;                  ///< Sphere and capsule, pole to pole.
  int subdivisions = 1;           ///< Plane squares per side.
  bool flat = false;              ///< Faceted normals baked into the mesh.

  /// The kind is written by name; an unknown name is kept in `badKind` so the owner can report it.
  void Fields(FieldVisitor& f);
  MeshData Build() const;
  /// Text that is equal exactly for shapes that build the same mesh.
  std::string Key() const;

  std::string badKind;
};

}  // namespace engine
