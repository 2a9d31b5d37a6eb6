/*
 * Describes a primitive by kind and parameters, and converts it to and from named fields, into
 * geometry with Build and into a text key with Key. The kKinds table serves the name lookups in
 * both directions as well as Fields, so a new kind needs a row there, a case in Build and a key
 * that covers what its builder reads. A kind name outside the table is kept in badKind.
 */
#include <engine/render/MeshPrimitives.h>
#include <engine/render/MeshShape.h>

#include <algorithm>
#include <cstdio>

#include "NamedField.h"

namespace engine {
namespace {

constexpr detail::EnumName<PrimitiveKind> kKinds[] = {
    {PrimitiveKind::None, ""},          {PrimitiveKind::Box, "box"},
    {PrimitiveKind::RoundedBox, "roundedBox"}, {PrimitiveKind::Sphere, "sphere"},
    {PrimitiveKind::Capsule, "capsule"}, {PrimitiveKind::Cylinder, "cylinder"},
    {PrimitiveKind::Cone, "cone"},      {PrimitiveKind::Plane, "plane"},
};

}  // namespace

const char* PrimitiveKindName(PrimitiveKind kind) {
  for (const auto& e : kKinds)
    if (e.value == kind) return e.name;
  return "";
}

// The output is written on failure too: an unknown name sets it to None, so the caller's earlier
// value does not survive.
bool ParsePrimitiveKind(const std::string& name, PrimitiveKind& out) {
  for (const auto& e : kKinds)
    if (name == e.name) {
      out = e.value;
      return true;
    }
  out = PrimitiveKind::None;
  return false;
}

void MeshShape::Fields(FieldVisitor& f) {
  detail::NamedField(f, "kind", kind, kKinds, &badKind);
  f("size", size)("radius", radius)("height", height)("segments", segments)("rings", rings)(
      "subdivisions", subdivisions)("flat", flat);
}

MeshData MeshShape::Build() const {
  // Degenerate counts would build nothing useful (or divide by zero inside the builders).
  const int seg = std::max(3, segments);
  // Only local copies are clamped. Key prints the fields as given, so spheres with 1 and 3
  // segments build the same geometry under different keys.
  const int ring = std::max(2, rings);
  switch (kind) {
    case PrimitiveKind::Box: return MeshPrimitives::Box(size);
    // Here segments divide a rounded edge and not a full circle, so 1 is enough where the round
    // shapes need 3.
    case PrimitiveKind::RoundedBox: return MeshPrimitives::RoundedBox(size, radius, std::max(1, segments), flat);
    case PrimitiveKind::Sphere: return MeshPrimitives::Sphere(radius, seg, ring, flat);
    case PrimitiveKind::Capsule: return MeshPrimitives::Capsule(radius, height, seg, ring, flat);
    case PrimitiveKind::Cylinder: return MeshPrimitives::Cylinder(radius, height, seg, flat);
    case PrimitiveKind::Cone: return MeshPrimitives::Cone(radius, height, seg, flat);
    // The plane lies in X and Z, so size.y has no effect, and Key leaves it out as well.
    case PrimitiveKind::Plane: return MeshPrimitives::Plane({size.x, size.z}, std::max(1, subdivisions));
    case PrimitiveKind::None: break;
  }
  return {};
}

std::string MeshShape::Key() const {
  // Only the parameters the kind's builder reads, so that a box does not split its batch
  // over an unused radius.
  char buf[160];
  switch (kind) {
    case PrimitiveKind::Box:
      // The %g format keeps six significant digits, so widths of 1 and 1.0000001 share a key. Box
      // and plane keys omit flat because Build does not pass it to them.
      std::snprintf(buf, sizeof buf, "box %g %g %g", size.x, size.y, size.z);
      break;
    case PrimitiveKind::RoundedBox:
      std::snprintf(buf, sizeof buf, "rbox %g %g %g %g %d %d", size.x, size.y, size.z, radius, segments, flat);
      break;
    case PrimitiveKind::Plane:
      std::snprintf(buf, sizeof buf, "plane %g %g %d", size.x, size.z, subdivisions);
      break;
    case PrimitiveKind::Sphere:
      std::snprintf(buf, sizeof buf, "sphere %g %d %d %d", radius, segments, rings, flat);
      break;
    case PrimitiveKind::Capsule:
      std::snprintf(buf, sizeof buf, "capsule %g %g %d %d %d", radius, height, segments, rings, flat);
      break;
    // Cylinder and cone read the same parameters and share this branch; the kind name in front
    // keeps their keys apart when the numbers are equal.
    default:
      std::snprintf(buf, sizeof buf, "%s %g %g %d %d", PrimitiveKindName(kind), radius, height, segments, flat);
      break;
  }
  return buf;
}

}  // namespace engine
