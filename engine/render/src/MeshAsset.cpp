/*
 * Turns a mesh described in content, as primitive parts plus explicit triangles, into one
 * MeshData. OnLoaded checks the fields and sets _valid; BuildData returns an empty result unless
 * that check passed, and relies on it when it follows the explicit indices. Part vertices come
 * first and the explicit ones after them, so each group's indices are shifted by the number of
 * vertices already present. The finished Mesh is built on first use and then kept.
 */
#include <engine/platform/Log.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshAsset.h>

#include <cmath>

namespace engine {
namespace {

// Appends `part` (already built) into `out`, moved by `trs`, its triangles into `submesh`.
void Append(MeshData& out, const MeshData& part, const Matrix4x4& trs, Quaternion rotation, Vector3 scale,
            int submesh) {
  // Taken before the loop grows the list. The part's indices count from its own first vertex, so
  // after one 24-vertex box the next part's index 0 becomes 24.
  const uint32_t base = static_cast<uint32_t>(out.vertices.size());
  // Normals follow the inverse-transpose: rotate the inversely scaled normal.
  Vector3 inv{scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0, scale.z != 0 ? 1 / scale.z : 0};
  for (size_t i = 0; i < part.vertices.size(); ++i) {
    out.vertices.push_back(trs.MultiplyPoint(part.vertices[i]));
    Vector3 n = i < part.normals.size() ? part.normals[i] : Vector3::up();
    // With scale (2, 1, 1) a normal (0.6, 0.8, 0) becomes (0.3, 0.8, 0) before normalizing,
    // leaning away from the stretched axis. An axis scaled to zero contributes 0 rather than an
    // infinity.
    out.normals.push_back((rotation * Vector3::Scale(n, inv)).normalized());
    out.uv.push_back(i < part.uv.size() ? part.uv[i] : Vector2{});
  }
  // Submesh numbers that no part uses become empty lists, so the later numbers keep their meaning.
  if (static_cast<int>(out.submeshes.size()) <= submesh) out.submeshes.resize(submesh + 1);
  // Mirroring scales flip the winding; turn the triangles back so the fronts stay outside.
  bool mirrored = scale.x * scale.y * scale.z < 0;
  // All lists of the part go into the one target submesh. When mirrored, triangle 0, 1, 2 is
  // stored as 0, 2, 1; mirroring on two axes cancels out and keeps the order.
  for (const auto& list : part.submeshes)
    for (size_t t = 0; t + 2 < list.size(); t += 3) {
      out.submeshes[submesh].push_back(base + list[t]);
      out.submeshes[submesh].push_back(base + list[mirrored ? t + 2 : t + 1]);
      out.submeshes[submesh].push_back(base + list[mirrored ? t + 1 : t + 2]);
    }
}

// Area-weighted vertex normals for triangles given without any.
std::vector<Vector3> ComputeNormals(const MeshData& m) {
  std::vector<Vector3> n(m.vertices.size(), Vector3::zero());
  for (const auto& list : m.submeshes)
    for (size_t t = 0; t + 2 < list.size(); t += 3) {
      Vector3 a = m.vertices[list[t]], b = m.vertices[list[t + 1]], c = m.vertices[list[t + 2]];
      // Clockwise fronts in a left-handed frame: (b - a) x (c - a) points outwards.
      Vector3 face = Vector3::Cross(b - a, c - a);
      // The cross product's length is twice the triangle's area, so adding it unnormalized is what
      // gives larger triangles more weight.
      for (int k = 0; k < 3; ++k) n[list[t + k]] = n[list[t + k]] + face;
    }
  // A vertex that no triangle uses, or whose faces cancel out, is left with a zero sum that has no
  // direction, so it gets up instead.
  for (auto& v : n) v = v.sqrMagnitude() > 0 ? v.normalized() : Vector3::up();
  return n;
}

}  // namespace

void MeshAsset::Part::Fields(FieldVisitor& f) {
  f("shape", shape)("position", position)("rotation", rotation)("scale", scale)("submesh", submesh);
}

MeshAsset::MeshAsset() = default;
MeshAsset::~MeshAsset() = default;

void MeshAsset::Fields(FieldVisitor& f) {
  f("_parts", _parts)("_vertices", _vertices)("_normals", _normals)("_uv", _uv)("_submeshes", _submeshes);
}

void MeshAsset::OnLoaded() {
  auto fail = [&](const std::string& why) {
    Log::Error("MeshAsset '" + assetPath() + "': " + why + "; it draws nothing");
    _valid = false;
  };
  const size_t n = _vertices.size();
  // Normals and UVs may be left out, but a list that is given must match the vertices one to one,
  // because BuildData reads it by vertex number.
  if (!_normals.empty() && _normals.size() != n) return fail("_normals has " + std::to_string(_normals.size()) +
                                                              " entries for " + std::to_string(n) + " vertices");
  if (!_uv.empty() && _uv.size() != n)
    return fail("_uv has " + std::to_string(_uv.size()) + " entries for " + std::to_string(n) + " vertices");
  for (size_t s = 0; s < _submeshes.size(); ++s) {
    if (_submeshes[s].size() % 3 != 0)
      return fail("_submeshes[" + std::to_string(s) + "] is not a list of triangles");
    // The sign is tested before the cast, which would turn -1 into a huge number.
    for (int index : _submeshes[s])
      if (index < 0 || static_cast<size_t>(index) >= n)
        return fail("_submeshes[" + std::to_string(s) + "] names vertex " + std::to_string(index) + " of " +
                    std::to_string(n));
  }
  for (size_t p = 0; p < _parts.size(); ++p) {
    if (!_parts[p].shape.badKind.empty())
      return fail("_parts[" + std::to_string(p) + "] has an unknown kind '" + _parts[p].shape.badKind + "'");
    // Append resizes to submesh + 1 lists, so this limit caps the parts at 256 submeshes.
    if (_parts[p].submesh < 0 || _parts[p].submesh > 255)
      return fail("_parts[" + std::to_string(p) + "].submesh must be in 0..255");
  }
  _valid = true;
}

MeshData MeshAsset::BuildData() const {
  MeshData out;
  if (!_valid) return out;
  for (const Part& p : _parts) {
    MeshData part = p.shape.Build();
    // Rotation and scale are passed beside the matrix because Append needs them separately for the
    // normals and the mirror test.
    Append(out, part, Matrix4x4::TRS(p.position, p.rotation, p.scale), p.rotation, p.scale, p.submesh);
  }
  if (!_vertices.empty()) {
    // Explicit triangles keep their submesh numbers and share one vertex list.
    MeshData own;
    own.vertices = _vertices;
    for (const auto& list : _submeshes) own.submeshes.emplace_back(list.begin(), list.end());
    // Computed while the indices in own still count from 0; the shift by base comes only when they
    // are copied to out.
    std::vector<Vector3> normals = _normals.empty() ? ComputeNormals(own) : _normals;
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    for (size_t i = 0; i < _vertices.size(); ++i) {
      out.vertices.push_back(_vertices[i]);
      out.normals.push_back(normals[i].normalized());
      out.uv.push_back(_uv.empty() ? Vector2{} : _uv[i]);
    }
    // This only grows the list. If parts already reached submesh 2 and there is one explicit list,
    // its triangles join submesh 0 and the other two stay.
    if (out.submeshes.size() < own.submeshes.size()) out.submeshes.resize(own.submeshes.size());
    for (size_t sub = 0; sub < own.submeshes.size(); ++sub)
      for (uint32_t index : own.submeshes[sub]) out.submeshes[sub].push_back(base + index);
  }
  return out;
}

// An asset that failed its check still yields a Mesh, just an empty one, so the returned pointer
// is not null.
const std::shared_ptr<Mesh>& MeshAsset::mesh() {
  if (!_mesh) _mesh = std::make_shared<Mesh>(BuildData());
  return _mesh;
}

}  // namespace engine

using engine::MeshAsset;
ENGINE_REGISTER_ASSET(MeshAsset)
