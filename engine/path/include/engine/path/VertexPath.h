#pragma once
// A Bezier path sampled at even distances, for cheap look-ups at run time. Every query
// takes a distance (metres from the start) or a time (0 = start, 1 = end, proportional to
// distance) and reads the two samples around it: nothing is allocated per call.
#include <engine/math/Quaternion.h>
#include <engine/path/fwd.h>

#include <utility>
#include <vector>

namespace engine {

/// What a look-up past either end of the path reads.
enum class EndOfPathInstruction : uint8_t {
  Loop = 0,     ///< wraps round to the other end
  Reverse = 1,  ///< ping-pongs: runs back from the end to the start, then forward again
  Stop = 2,     ///< clamps to the nearest end
};

/// Where the path's up (normal) comes from before the anchor angles roll it.
enum class NormalMode : uint8_t {
  Up = 0,                 ///< as close to the transform's up as the direction allows: level, for roads
  RotationMinimizing = 1, ///< carried along without twisting: for loops and corkscrews
};

struct VertexPathSettings {
  /// Distance between samples, metres (typical 0.05-0.5). Between samples look-ups
  /// interpolate, which is off the curve by spacing^2 / (8 * radius).
  float spacing = 0.1f;
  NormalMode normalMode = NormalMode::Up;
  /// Ignore the anchor angles: the path never banks.
  bool flat = false;
};

class VertexPath {
 public:
  /// An empty path: length 0, every look-up reads the origin.
  VertexPath();
  /// Samples `path`, whose control points are taken through `localToWorld` first (affine
  /// maps keep Bezier curves Bezier, so the world-space path is exact, scale included).
  explicit VertexPath(const BezierPath& path, const VertexPathSettings& settings = {},
                      const Matrix4x4& localToWorld = Matrix4x4::identity());
  /// Re-samples in place, reusing the sample storage.
  void Build(const BezierPath& path, const VertexPathSettings& settings = {},
             const Matrix4x4& localToWorld = Matrix4x4::identity());

  /// Total length, metres.
  float Length() const { return _length; }
  bool IsClosed() const { return _closed; }
  /// The spacing actually used (the requested one, shrunk to divide the length evenly).
  float Spacing() const { return _spacing; }

  int NumPoints() const { return static_cast<int>(_points.size()); }
  Vector3 GetPoint(int i) const { return _points[static_cast<size_t>(i)]; }
  Vector3 GetTangent(int i) const { return _tangents[static_cast<size_t>(i)]; }
  Vector3 GetNormal(int i) const { return _normals[static_cast<size_t>(i)]; }
  /// Distance of sample i from the start, metres.
  float GetDistance(int i) const { return _distances[static_cast<size_t>(i)]; }

  Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// Unit direction of travel. With Reverse, still the path's own direction, not the way a
  /// ping-ponging follower moves.
  Vector3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// Unit up of the path, perpendicular to the direction.
  Vector3 GetNormalAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// +Z along the direction, +Y along the normal.
  Quaternion GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

  Vector3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  Vector3 GetDirectionAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  Vector3 GetNormalAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  Quaternion GetRotationAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

  /// The point of the path nearest to `point` (a linear scan: fine at set-up or a few times per frame).
  Vector3 GetClosestPointOnPath(Vector3 point) const;
  /// Distance along the path, metres, of the point nearest to `point`.
  float GetClosestDistanceAlongPath(Vector3 point) const;
  float GetClosestTimeOnPath(Vector3 point) const;

 private:
  struct Lookup {
    size_t index;
    float fraction;
  };
  Lookup Find(float distance, EndOfPathInstruction end) const;
  void Closest(Vector3 point, Vector3* closest, float* distance) const;

  std::vector<Vector3> _points;
  std::vector<Vector3> _tangents;
  std::vector<Vector3> _normals;
  std::vector<float> _distances;
  std::vector<Vector3> _scratchPoints;               // Build's work arrays, kept for their room
  std::vector<std::pair<int, float>> _scratchParams;
  float _length = 0.0f;
  float _spacing = 0.0f;
  bool _closed = false;
};

}  // namespace engine
