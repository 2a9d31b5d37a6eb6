#pragma once
// A chain of cubic Bezier segments in the owner's local space. This is the editable
// description of a path; sample it into a VertexPath to query it at run time.
#include <engine/math/Vector.h>

#include <cstdint>
#include <vector>

namespace engine {

/// How the handles of each anchor are kept.
enum class ControlMode : uint8_t {
  Free = 0,       ///< handles are stored as given and only move when told to
  Automatic = 1,  ///< handles are recomputed from the anchors for a smooth curve
};

/// Control points are laid out anchor, handle, handle, anchor, ... Segment i uses points
/// 3i .. 3i+3; a closed path has one more segment, from the last anchor back to the first,
/// whose last point is point 0.
class BezierPath {
 public:
  /// Straight path from the origin one metre along +Z.
  BezierPath();
  /// Smooth path through `anchors` (Automatic handles); fewer than one anchor gives the default path.
  explicit BezierPath(std::vector<Vector3> anchors, bool closed = false);
  /// Path from explicit control points (Free handles). A count that is not 3n+1 (open) or
  /// 3n (closed) is logged as an error and the surplus trailing points are dropped.
  static BezierPath FromControlPoints(std::vector<Vector3> points, bool closed = false);

  int NumPoints() const { return static_cast<int>(_points.size()); }
  int NumAnchors() const { return static_cast<int>(_anchorAngles.size()); }
  int NumSegments() const;
  bool IsClosed() const { return _closed; }
  ControlMode Mode() const { return _mode; }
  /// Handle length as a fraction of the distance to the neighbouring anchor (Automatic mode; typical 0.3).
  float AutoControlLength() const { return _autoControlLength; }

  /// Control point i (anchors are the multiples of 3), local space, metres.
  Vector3 GetPoint(int i) const { return _points[static_cast<size_t>(i)]; }
  const std::vector<Vector3>& Points() const { return _points; }
  Vector3 GetAnchor(int anchor) const { return GetPoint(anchor * 3); }
  /// The four control points of segment `segment`.
  void GetSegment(int segment, Vector3 out[4]) const;

  /// Roll of the path's up about its direction at an anchor, degrees (same sense as a Z Euler angle).
  float GetAnchorAngle(int anchor) const { return _anchorAngles[static_cast<size_t>(anchor)]; }

  /// Moves an anchor; its two handles move with it (Free) or are recomputed (Automatic).
  void SetAnchorPosition(int anchor, Vector3 position);
  /// Moves any control point. Moving a handle switches nothing: in Automatic mode the next
  /// recomputation overwrites it, so edit handles in Free mode.
  void SetPoint(int i, Vector3 position);
  /// Appends an anchor after the last one (before the closing segment of a closed path).
  void AddAnchor(Vector3 position);
  void SetAnchorAngle(int anchor, float degrees);
  void SetClosed(bool closed);
  void SetMode(ControlMode mode);
  void SetAutoControlLength(float fraction);

  /// Grows by one with every change, so an owner can tell that its samples are stale.
  uint64_t Version() const { return _version; }

 private:
  void RecomputeHandles();
  void Changed();

  std::vector<Vector3> _points;
  std::vector<float> _anchorAngles;
  bool _closed = false;
  ControlMode _mode = ControlMode::Automatic;
  float _autoControlLength = 0.3f;
  uint64_t _version = 0;
};

}  // namespace engine
