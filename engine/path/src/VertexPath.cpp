#include <engine/path/BezierPath.h>
#include <engine/path/VertexPath.h>
#include <engine/platform/Log.h>

#include "Cubic.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine {

namespace {

// Arc length is summed over chords a fraction of the spacing long; in double so that
// long roads far from the origin do not drift.
constexpr int kDenseStepsPerSample = 8;
constexpr int kMaxStepsPerSegment = 1 << 16;
constexpr size_t kMaxSamples = size_t{1} << 20;
constexpr float kDefaultSpacing = 0.1f;

struct DVec {
  double x, y, z;
};

DVec CubicPointD(const Vector3 p[4], double t) {
  double u = 1.0 - t;
  double a = u * u * u, b = 3.0 * u * u * t, c = 3.0 * u * t * t, d = t * t * t;
  return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y,
          a * p[0].z + b * p[1].z + c * p[2].z + d * p[3].z};
}

double DistanceD(DVec a, DVec b) {
  double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Walks every segment in fixed small parameter steps, reporting each chord.
class ChordWalker {
 public:
  ChordWalker(const std::vector<Vector3>& points, int segments, double step)
      : _points(points), _segments(segments), _step(step) {}

  template <typename OnChord>
  void Walk(OnChord&& onChord) const {
    Vector3 seg[4];
    for (int s = 0; s < _segments; ++s) {
      Segment(s, seg);
      double steps = std::ceil(cubic::ControlPolygonLength(seg) / _step);
      int m = static_cast<int>(Mathf::Clamp(static_cast<float>(steps), 1.0f, static_cast<float>(kMaxStepsPerSegment)));
      DVec p0 = CubicPointD(seg, 0.0);
      for (int j = 1; j <= m; ++j) {
        double t0 = static_cast<double>(j - 1) / m, t1 = static_cast<double>(j) / m;
        DVec p1 = CubicPointD(seg, t1);
        onChord(s, t0, t1, DistanceD(p0, p1));
        p0 = p1;
      }
    }
  }

  void Segment(int s, Vector3 out[4]) const {
    size_t n = _points.size();
    for (size_t k = 0; k < 4; ++k) out[k] = _points[(static_cast<size_t>(s) * 3 + k) % n];
  }

 private:
  const std::vector<Vector3>& _points;
  int _segments;
  double _step;
};

// Part of `v` perpendicular to the unit vector `axis`, normalised; zero when parallel.
Vector3 Perpendicular(Vector3 v, Vector3 axis) {
  Vector3 p = v - axis * Vector3::Dot(v, axis);
  return p.sqrMagnitude() < 1e-8f ? Vector3::zero() : p.normalized();
}

// Any unit vector perpendicular to the unit vector `axis`.
Vector3 AnyPerpendicular(Vector3 axis) {
  Vector3 p = Perpendicular(Vector3::up(), axis);
  return p.sqrMagnitude() > 0 ? p : Perpendicular(Vector3::forward(), axis);
}

// Interpolated unit vector; where the two ends oppose (a cusp) take the nearer end.
Vector3 Blend(Vector3 a, Vector3 b, float f) {
  Vector3 v = Vector3::LerpUnclamped(a, b, f);
  float m = v.magnitude();
  return m > 1e-5f ? v / m : (f < 0.5f ? a : b);
}

// Rotation-minimising frame by double reflection (Wang, Jüttler, Zheng, Liu 2008).
Vector3 CarryNormal(Vector3 x0, Vector3 t0, Vector3 r0, Vector3 x1, Vector3 t1) {
  Vector3 v1 = x1 - x0;
  float c1 = Vector3::Dot(v1, v1);
  if (c1 < 1e-12f) return Perpendicular(r0, t1);
  Vector3 rL = r0 - v1 * (2.0f / c1 * Vector3::Dot(v1, r0));
  Vector3 tL = t0 - v1 * (2.0f / c1 * Vector3::Dot(v1, t0));
  Vector3 v2 = t1 - tL;
  float c2 = Vector3::Dot(v2, v2);
  Vector3 r1 = c2 < 1e-12f ? rL : rL - v2 * (2.0f / c2 * Vector3::Dot(v2, rL));
  Vector3 fixed = Perpendicular(r1, t1);
  return fixed.sqrMagnitude() > 0 ? fixed : AnyPerpendicular(t1);
}

}  // namespace

VertexPath::VertexPath() {
  _points.assign(2, Vector3::zero());
  _tangents.assign(2, Vector3::forward());
  _normals.assign(2, Vector3::up());
  _distances.assign(2, 0.0f);
}

VertexPath::VertexPath(const BezierPath& path, const VertexPathSettings& settings, const Matrix4x4& localToWorld) {
  Build(path, settings, localToWorld);
}

void VertexPath::Build(const BezierPath& path, const VertexPathSettings& settings, const Matrix4x4& localToWorld) {
  float spacing = settings.spacing;
  if (!(spacing > 0.0f) || !std::isfinite(spacing)) {
    Log::Error("VertexPath: spacing " + std::to_string(spacing) + " is not a positive distance; using " +
               std::to_string(kDefaultSpacing));
    spacing = kDefaultSpacing;
  }

  // Work arrays kept with the path: a rebuild (a road part placed where it runs) reuses them.
  std::vector<Vector3>& world = _scratchPoints;
  world.resize(path.Points().size());
  for (size_t i = 0; i < world.size(); ++i) world[i] = localToWorld.MultiplyPoint(path.Points()[i]);
  Vector3 up = localToWorld.MultiplyVector(Vector3::up()).normalized();
  if (up.sqrMagnitude() == 0) up = Vector3::up();

  int segments = path.NumSegments();
  ChordWalker walker(world, segments, static_cast<double>(spacing) / kDenseStepsPerSample);
  double total = 0.0;
  walker.Walk([&](int, double, double, double chord) { total += chord; });

  _closed = path.IsClosed();
  _points.clear();
  _tangents.clear();
  _normals.clear();
  _distances.clear();

  if (segments == 0 || total < 1e-6) {
    // Nothing to travel along: two samples on the start keep every look-up branch-free.
    _length = 0.0f;
    _spacing = 0.0f;
    Vector3 start = world.empty() ? Vector3::zero() : world.front();
    Vector3 forward = localToWorld.MultiplyVector(Vector3::forward()).normalized();
    if (forward.sqrMagnitude() == 0) forward = Vector3::forward();
    Vector3 normal = Perpendicular(up, forward);
    if (normal.sqrMagnitude() == 0) normal = AnyPerpendicular(forward);
    _points.assign(2, start);
    _tangents.assign(2, forward);
    _normals.assign(2, normal);
    _distances.assign(2, 0.0f);
    return;
  }

  size_t intervals = static_cast<size_t>(std::ceil(total / spacing));
  if (intervals > kMaxSamples) {
    Log::Warning("VertexPath: " + std::to_string(total) + " m at " + std::to_string(spacing) +
                 " m spacing needs too many samples; spacing widened");
    intervals = kMaxSamples;
  }
  intervals = std::max<size_t>(intervals, 1);
  double step = total / static_cast<double>(intervals);
  _length = static_cast<float>(total);
  _spacing = static_cast<float>(step);

  // Where each sample sits on the Bezier chain: segment and parameter.
  std::vector<std::pair<int, float>>& params = _scratchParams;
  params.clear();
  params.reserve(intervals + 1);
  params.emplace_back(0, 0.0f);
  double covered = 0.0;
  size_t next = 1;
  walker.Walk([&](int s, double t0, double t1, double chord) {
    while (next < intervals && covered + chord >= step * static_cast<double>(next)) {
      double f = chord > 0 ? (step * static_cast<double>(next) - covered) / chord : 0.0;
      params.emplace_back(s, static_cast<float>(t0 + (t1 - t0) * f));
      ++next;
    }
    covered += chord;
  });
  while (params.size() < intervals) params.emplace_back(segments - 1, 1.0f);
  params.emplace_back(segments - 1, 1.0f);

  size_t n = params.size();
  _points.resize(n);
  _tangents.resize(n);
  _normals.resize(n);
  _distances.resize(n);
  Vector3 seg[4];
  for (size_t i = 0; i < n; ++i) {
    walker.Segment(params[i].first, seg);
    _points[i] = cubic::Point(seg, params[i].second);
    _tangents[i] = cubic::Derivative(seg, params[i].second).normalized();
    _distances[i] = static_cast<float>(step * static_cast<double>(i));
  }
  _distances.back() = _length;
  for (size_t i = 0; i < n; ++i) {
    // A handle sitting on its anchor leaves no derivative there; the neighbours still show the way.
    if (_tangents[i].sqrMagnitude() > 0) continue;
    Vector3 chord = _points[std::min(i + 1, n - 1)] - _points[i > 0 ? i - 1 : 0];
    _tangents[i] = chord.sqrMagnitude() > 0 ? chord.normalized() : Vector3::forward();
  }

  if (_closed) {
    // Both ends are the same place: one frame there, so followers and meshes meet without a seam.
    Vector3 seam = Blend(_tangents.front(), _tangents.back(), 0.5f);
    _tangents.front() = _tangents.back() = seam;
  }

  // Base normals, before banking.
  Vector3 first = Perpendicular(up, _tangents[0]);
  _normals[0] = first.sqrMagnitude() > 0 ? first : AnyPerpendicular(_tangents[0]);
  for (size_t i = 1; i < n; ++i) {
    Vector3 nrm;
    if (settings.normalMode == NormalMode::RotationMinimizing) {
      nrm = CarryNormal(_points[i - 1], _tangents[i - 1], _normals[i - 1], _points[i], _tangents[i]);
    } else {
      nrm = Perpendicular(up, _tangents[i]);
      // Straight up or down there is no level: keep the last one.
      if (nrm.sqrMagnitude() == 0) nrm = Perpendicular(_normals[i - 1], _tangents[i]);
      if (nrm.sqrMagnitude() == 0) nrm = AnyPerpendicular(_tangents[i]);
    }
    _normals[i] = nrm;
  }
  if (_closed && settings.normalMode == NormalMode::RotationMinimizing) {
    // A carried frame comes back twisted; spread the correction evenly so the seam is invisible.
    float twist = Vector3::SignedAngle(_normals.back(), _normals.front(), _tangents.back());
    for (size_t i = 1; i < n; ++i) {
      float share = twist * (_distances[i] / _length);
      _normals[i] = Perpendicular(Quaternion::AngleAxis(share, _tangents[i]) * _normals[i], _tangents[i]);
    }
  }

  if (!settings.flat) {
    int anchors = path.NumAnchors();
    for (size_t i = 0; i < n; ++i) {
      int s = params[i].first;
      float a0 = path.GetAnchorAngle(s), a1 = path.GetAnchorAngle((s + 1) % anchors);
      float angle = Mathf::LerpUnclamped(a0, a1, params[i].second);
      if (angle != 0.0f) _normals[i] = Quaternion::AngleAxis(angle, _tangents[i]) * _normals[i];
    }
  }
  if (_closed) _normals.back() = _normals.front();
}

VertexPath::Lookup VertexPath::Find(float distance, EndOfPathInstruction end) const {
  if (_length <= 0.0f) return {0, 0.0f};
  float d = distance;
  switch (end) {
    case EndOfPathInstruction::Loop: d = Mathf::Repeat(d, _length); break;
    case EndOfPathInstruction::Reverse: d = Mathf::PingPong(d, _length); break;
    case EndOfPathInstruction::Stop: break;
  }
  // Also catches NaN and infinities, which the wrapping helpers pass through.
  if (!(d >= 0.0f)) d = 0.0f;
  if (d > _length) d = _length;

  // Samples are evenly spaced, so the interval is found by division, not by search.
  size_t last = _distances.size() - 2;
  size_t i = std::min(static_cast<size_t>(d / _spacing), last);
  while (i > 0 && _distances[i] > d) --i;
  while (i < last && _distances[i + 1] < d) ++i;
  float span = _distances[i + 1] - _distances[i];
  float f = span > 0.0f ? Mathf::Clamp01((d - _distances[i]) / span) : 0.0f;
  return {i, f};
}

Vector3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
  Lookup l = Find(distance, end);
  return Vector3::LerpUnclamped(_points[l.index], _points[l.index + 1], l.fraction);
}

Vector3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
  Lookup l = Find(distance, end);
  return Blend(_tangents[l.index], _tangents[l.index + 1], l.fraction);
}

Vector3 VertexPath::GetNormalAtDistance(float distance, EndOfPathInstruction end) const {
  Lookup l = Find(distance, end);
  Vector3 t = Blend(_tangents[l.index], _tangents[l.index + 1], l.fraction);
  Vector3 n = Blend(_normals[l.index], _normals[l.index + 1], l.fraction);
  Vector3 p = Perpendicular(n, t);
  return p.sqrMagnitude() > 0 ? p : n;
}

Quaternion VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
  Lookup l = Find(distance, end);
  Vector3 t = Blend(_tangents[l.index], _tangents[l.index + 1], l.fraction);
  Vector3 n = Blend(_normals[l.index], _normals[l.index + 1], l.fraction);
  return Quaternion::LookRotation(t, n);
}

Vector3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
  return GetPointAtDistance(t * _length, end);
}
Vector3 VertexPath::GetDirectionAtTime(float t, EndOfPathInstruction end) const {
  return GetDirectionAtDistance(t * _length, end);
}
Vector3 VertexPath::GetNormalAtTime(float t, EndOfPathInstruction end) const {
  return GetNormalAtDistance(t * _length, end);
}
Quaternion VertexPath::GetRotationAtTime(float t, EndOfPathInstruction end) const {
  return GetRotationAtDistance(t * _length, end);
}

void VertexPath::Closest(Vector3 point, Vector3* closest, float* distance) const {
  // Coarse pass: the nearest chord of the sampled polyline.
  float best = INFINITY;
  size_t bestChord = 0;
  for (size_t i = 0; i + 1 < _points.size(); ++i) {
    Vector3 a = _points[i], ab = _points[i + 1] - a;
    float len2 = ab.sqrMagnitude();
    float f = len2 > 0.0f ? Mathf::Clamp01(Vector3::Dot(point - a, ab) / len2) : 0.0f;
    Vector3 onPath = a + ab * f;
    float d2 = (point - onPath).sqrMagnitude();
    if (d2 < best) {
      best = d2;
      bestChord = i;
      *closest = onPath;
      *distance = Mathf::LerpUnclamped(_distances[i], _distances[i + 1], f);
    }
  }
  // Fine pass: a chord bends the answer by up to offset * spacing / (2 * radius) along the
  // path, so find where the query lies in the interpolated normal plane instead, on the
  // nearest chord and its neighbours.
  size_t from = bestChord > 0 ? bestChord - 1 : 0, to = std::min(bestChord + 1, _points.size() - 2);
  float refined = INFINITY;
  for (size_t i = from; i <= to; ++i) {
    Vector3 a = _points[i], ab = _points[i + 1] - a, w = point - a;
    Vector3 t0 = _tangents[i], dt = _tangents[i + 1] - t0;
    // (w - f ab) . (t0 + f dt) = 0, a quadratic in f.
    float qa = -Vector3::Dot(ab, dt), qb = Vector3::Dot(w, dt) - Vector3::Dot(ab, t0), qc = Vector3::Dot(w, t0);
    float roots[2];
    int count = 0;
    // The chord and the change of tangent are nearly perpendicular, so qa is tiny: use the
    // form of the quadratic formula that does not cancel.
    float disc = qb * qb - 4 * qa * qc;
    if (disc >= 0) {
      float h = -0.5f * (qb + std::copysign(std::sqrt(disc), qb));
      if (h != 0.0f) roots[count++] = qc / h;
      if (qa != 0.0f) roots[count++] = h / qa;
    }
    for (int k = 0; k < count; ++k) {
      float f = roots[k];
      if (!(f >= -1e-4f && f <= 1.0f + 1e-4f)) continue;
      f = Mathf::Clamp01(f);
      Vector3 onPath = a + ab * f;
      float d2 = (point - onPath).sqrMagnitude();
      if (d2 < refined) {
        refined = d2;
        *closest = onPath;
        *distance = Mathf::LerpUnclamped(_distances[i], _distances[i + 1], f);
      }
    }
  }
}

Vector3 VertexPath::GetClosestPointOnPath(Vector3 point) const {
  Vector3 closest = _points[0];
  float distance = 0.0f;
  Closest(point, &closest, &distance);
  return closest;
}

float VertexPath::GetClosestDistanceAlongPath(Vector3 point) const {
  Vector3 closest = _points[0];
  float distance = 0.0f;
  Closest(point, &closest, &distance);
  return distance;
}

float VertexPath::GetClosestTimeOnPath(Vector3 point) const {
  return _length > 0.0f ? GetClosestDistanceAlongPath(point) / _length : 0.0f;
}

}  // namespace engine
