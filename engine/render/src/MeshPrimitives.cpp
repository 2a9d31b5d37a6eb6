#include <engine/render/MeshPrimitives.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTau = Mathf::PI * 2.0f;

struct Builder {
  MeshData mesh;
  Builder() { mesh.submeshes.resize(1); }

  uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    mesh.vertices.push_back(p);
    mesh.normals.push_back(n.normalized());
    mesh.uv.push_back(uv);
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
  }

  // Front faces are clockwise seen from outside, which in this left-handed frame means
  // Cross(b - a, c - a) points along the outward normal. Generators only say which
  // vertices form a triangle; the order is fixed here against the vertex normals, so no
  // generator can get the winding wrong.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh.vertices;
    const auto& n = mesh.normals;
    Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    if (face.sqrMagnitude() < 1e-14f) return;  // degenerate: invisible, and it would confuse culling
    if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    auto& idx = mesh.submeshes[0];
    idx.push_back(a);
    idx.push_back(b);
    idx.push_back(c);
  }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A grid of (cols + 1) x (rows + 1) vertices made by `at(col, row)`, joined into quads.
  template <class F>
  void Grid(int cols, int rows, F at) {
    uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= cols; ++c) at(c, r);
    auto id = [&](int c, int r) { return first + static_cast<uint32_t>(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) Quad(id(c, r), id(c + 1, r), id(c + 1, r + 1), id(c, r + 1));
  }

  // A disc facing `up` (+1 or -1 along Y) at height y.
  void Cap(float radius, float y, float up, int segments) {
    Vector3 n{0, up, 0};
    uint32_t center = Vertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i <= segments; ++i) {
      float a = kTau * i / segments;
      float cx = std::cos(a), sz = std::sin(a);
      Vertex({cx * radius, y, sz * radius}, n, {0.5f + cx * 0.5f, 0.5f + sz * 0.5f});
    }
    for (int i = 0; i < segments; ++i) Triangle(center, first + i, first + i + 1);
  }

  MeshData Done(bool flat) { return flat ? MeshPrimitives::Flatten(mesh) : std::move(mesh); }
};

// A ring of the sphere family: latitude (radians) and height offset, for spheres and capsules.
struct Ring {
  float latitude;
  float yOffset;
};

void LatLongSurface(Builder& b, float radius, int segments, const Ring* rings, int ringCount, float totalHeight) {
  float halfHeight = totalHeight * 0.5f;
  b.Grid(segments, ringCount - 1, [&](int c, int r) {
    float lon = kTau * c / segments;
    float lat = rings[r].latitude;
    Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
    // Pole rows collapse to one point, so one triangle of each pole quad is dropped as degenerate.
    Vector3 p = n * radius + Vector3{0, rings[r].yOffset, 0};
    b.Vertex(p, n, {static_cast<float>(c) / segments, (p.y + halfHeight) / totalHeight});
  });
}

}  // namespace

MeshData MeshPrimitives::Box(Vector3 size) {
  Builder b;
  Vector3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes; corners are n*h +- u +- v.
  const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                               {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                               {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (const auto& f : faces) {
    Vector3 n = f[0], u = Vector3::Scale(f[1], h), v = Vector3::Scale(f[2], h), c = Vector3::Scale(n, h);
    uint32_t i0 = b.Vertex(c - u - v, n, {0, 0});
    uint32_t i1 = b.Vertex(c + u - v, n, {1, 0});
    uint32_t i2 = b.Vertex(c + u + v, n, {1, 1});
    uint32_t i3 = b.Vertex(c - u + v, n, {0, 1});
    b.Quad(i0, i1, i2, i3);
  }
  return std::move(b.mesh);
}

MeshData MeshPrimitives::RoundedBox(Vector3 size, float radius, int segments, bool flat) {
  Vector3 h = size * 0.5f;
  float r = Mathf::Clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  if (r <= 0.0f) return flat ? Flatten(Box(size)) : Box(size);
  Vector3 inner = h - Vector3::one() * r;
  // Each face carries half of every rounded edge (0..45 degrees); its neighbour carries the
  // rest, and both reach the same point at 45, so the seams close and normals agree.
  int steps = std::max(1, (segments + 1) / 2);
  auto axisStops = [&](float innerHalf) {
    std::vector<float> stops;
    for (int k = steps; k >= 1; --k) stops.push_back(-innerHalf - r * std::tan(Mathf::PI * 0.25f * k / steps));
    stops.push_back(-innerHalf);
    if (innerHalf > 1e-6f) stops.push_back(innerHalf);
    for (int k = 1; k <= steps; ++k) stops.push_back(innerHalf + r * std::tan(Mathf::PI * 0.25f * k / steps));
    return stops;
  };
  Builder b;
  // Normal axis, then the two in-plane axes (indices into x, y, z).
  const int faces[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
  for (const auto& f : faces) {
    std::vector<float> su = axisStops(inner[f[1]]), sv = axisStops(inner[f[2]]);
    for (float side : {-1.0f, 1.0f}) {
      b.Grid(static_cast<int>(su.size()) - 1, static_cast<int>(sv.size()) - 1, [&](int c, int row) {
        Vector3 p;
        p[f[0]] = side * h[f[0]];
        p[f[1]] = su[c];
        p[f[2]] = sv[row];
        Vector3 clamped{Mathf::Clamp(p.x, -inner.x, inner.x), Mathf::Clamp(p.y, -inner.y, inner.y),
                        Mathf::Clamp(p.z, -inner.z, inner.z)};
        Vector3 n = (p - clamped).normalized();
        Vector3 pos = clamped + n * r;
        Vector2 uv{(su[c] + h[f[1]]) / size[f[1]], (sv[row] + h[f[2]]) / size[f[2]]};
        b.Vertex(pos, n, uv);
      });
    }
  }
  return b.Done(flat);
}

MeshData MeshPrimitives::Sphere(float radius, int segments, int rings, bool flat) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<Ring> rows;
  for (int j = 0; j <= rings; ++j) rows.push_back({-Mathf::PI * 0.5f + Mathf::PI * j / rings, 0.0f});
  Builder b;
  LatLongSurface(b, radius, segments, rows.data(), static_cast<int>(rows.size()), radius * 2.0f);
  return b.Done(flat);
}

MeshData MeshPrimitives::Capsule(float radius, float height, int segments, int rings, bool flat) {
  segments = std::max(3, segments);
  int half = std::max(1, rings / 2);
  float offset = std::max(0.0f, height * 0.5f - radius);
  std::vector<Ring> rows;
  for (int j = 0; j <= half; ++j) rows.push_back({-Mathf::PI * 0.5f + Mathf::PI * 0.5f * j / half, -offset});
  for (int j = 0; j <= half; ++j) rows.push_back({Mathf::PI * 0.5f * j / half, offset});
  Builder b;
  LatLongSurface(b, radius, segments, rows.data(), static_cast<int>(rows.size()), (offset + radius) * 2.0f);
  return b.Done(flat);
}

MeshData MeshPrimitives::Cylinder(float radius, float height, int segments, bool flat) {
  segments = std::max(3, segments);
  float hy = height * 0.5f;
  Builder b;
  b.Grid(segments, 1, [&](int c, int row) {
    float a = kTau * c / segments;
    Vector3 n{std::cos(a), 0, std::sin(a)};
    b.Vertex({n.x * radius, row ? hy : -hy, n.z * radius}, n, {static_cast<float>(c) / segments, float(row)});
  });
  b.Cap(radius, hy, 1.0f, segments);
  b.Cap(radius, -hy, -1.0f, segments);
  return b.Done(flat);
}

MeshData MeshPrimitives::Cone(float radius, float height, int segments, bool flat) {
  segments = std::max(3, segments);
  float hy = height * 0.5f;
  Builder b;
  // The slant normal leans up by the cone's half-angle.
  auto slant = [&](float a) { return Vector3{std::cos(a) * height, radius, std::sin(a) * height}.normalized(); };
  uint32_t firstBase = static_cast<uint32_t>(b.mesh.vertices.size());
  for (int i = 0; i <= segments; ++i) {
    float a = kTau * i / segments;
    b.Vertex({std::cos(a) * radius, -hy, std::sin(a) * radius}, slant(a), {static_cast<float>(i) / segments, 0});
  }
  // One apex vertex per segment so that each keeps its own normal.
  for (int i = 0; i < segments; ++i) {
    float a = kTau * (i + 0.5f) / segments;
    uint32_t apex = b.Vertex({0, hy, 0}, slant(a), {(i + 0.5f) / segments, 1});
    b.Triangle(firstBase + i, firstBase + i + 1, apex);
  }
  b.Cap(radius, -hy, -1.0f, segments);
  return b.Done(flat);
}

MeshData MeshPrimitives::Plane(Vector2 size, int subdivisions) {
  int n = std::max(1, subdivisions);
  Builder b;
  b.Grid(n, n, [&](int c, int r) {
    float u = static_cast<float>(c) / n, v = static_cast<float>(r) / n;
    b.Vertex({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vector3::up(), {u, v});
  });
  return std::move(b.mesh);
}

MeshData MeshPrimitives::Flatten(const MeshData& mesh) {
  MeshData out;
  out.submeshes.resize(mesh.submeshes.size());
  size_t total = 0;
  for (const auto& s : mesh.submeshes) total += s.size();
  out.vertices.reserve(total);
  out.normals.reserve(total);
  out.uv.reserve(total);
  bool hasUv = mesh.uv.size() == mesh.vertices.size();
  bool hasNormals = mesh.normals.size() == mesh.vertices.size();
  for (size_t s = 0; s < mesh.submeshes.size(); ++s) {
    const auto& idx = mesh.submeshes[s];
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      uint32_t i[3] = {idx[t], idx[t + 1], idx[t + 2]};
      Vector3 a = mesh.vertices[i[0]], b = mesh.vertices[i[1]], c = mesh.vertices[i[2]];
      Vector3 n = Vector3::Cross(b - a, c - a).normalized();
      if (n.sqrMagnitude() == 0 && hasNormals)
        n = (mesh.normals[i[0]] + mesh.normals[i[1]] + mesh.normals[i[2]]).normalized();
      for (uint32_t k : i) {
        out.submeshes[s].push_back(static_cast<uint32_t>(out.vertices.size()));
        out.vertices.push_back(mesh.vertices[k]);
        out.normals.push_back(n);
        out.uv.push_back(hasUv ? mesh.uv[k] : Vector2{});
      }
    }
  }
  return out;
}

}  // namespace engine
