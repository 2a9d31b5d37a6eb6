/*
 * Keeps a chain of cubic segments in one flat array, where index 3k is anchor k and the two points
 * after it are handles. Neighbouring segments share the anchor between them, and a closed path
 * ends on two handles and wraps to point 0 instead of repeating it. Edits that move or add anchors
 * change the array, let RecomputeHandles place the handles again in Automatic mode, and then raise
 * the version. PathCreator compares that version to notice edits made in place.
 */
#include <engine/path/BezierPath.h>
#include <engine/platform/Log.h>

#include <string>

namespace engine {

namespace {

// An open path of k segments has 3k + 1 points, so 7 points give (7 + 2) / 3 = 3 anchors. A closed
// path has three points per anchor, so 6 give 2.
size_t AnchorCountFor(size_t points, bool closed) { return closed ? points / 3 : (points + 2) / 3; }

}  // namespace

BezierPath::BezierPath() : BezierPath(std::vector<Vector3>{Vector3::zero(), Vector3::forward()}) {}

BezierPath::BezierPath(std::vector<Vector3> anchors, bool closed) {
  if (anchors.empty()) anchors = {Vector3::zero(), Vector3::forward()};
  _closed = closed && anchors.size() > 1;
  _points.reserve(anchors.size() * 3);
  for (size_t i = 0; i < anchors.size(); ++i) {
    if (i > 0) _points.insert(_points.end(), 2, anchors[i]);  // handles are placed below
    _points.push_back(anchors[i]);
  }
  // The closing segment needs two handles of its own but no second copy of anchor 0: three anchors
  // make 7 points open and 9 closed.
  if (_closed) _points.insert(_points.end(), 2, anchors.front());
  _anchorAngles.assign(anchors.size(), 0.0f);
  RecomputeHandles();
}

BezierPath BezierPath::FromControlPoints(std::vector<Vector3> points, bool closed) {
  // Control points come from scene files, so a bad count is a data error, not a crash.
  const bool askedClosed = closed;
  // Rounds down to whole segments. Eight points asked to be closed keep 6; five are too few to
  // close, so the path turns open and keeps 5 - 4 % 3 = 4.
  size_t valid = 0;
  if (closed && points.size() >= 6) {
    valid = points.size() - points.size() % 3;
  } else if (!points.empty()) {
    closed = false;
    valid = points.size() - (points.size() - 1) % 3;
  }
  if (valid != points.size() || closed != askedClosed) {
    Log::Error("BezierPath: " + std::to_string(points.size()) + " control points do not form whole " +
               (askedClosed ? "closed" : "open") + " segments; using the first " + std::to_string(valid) +
               (closed ? " as a closed path" : " as an open path"));
    points.resize(valid);
  }
  BezierPath path;
  if (points.empty()) return path;
  // Free mode keeps the given handles; in Automatic the next anchor edit would replace them.
  path._mode = ControlMode::Free;
  path._closed = closed;
  // Must come before the move below, which takes the points whose count is read here.
  path._anchorAngles.assign(AnchorCountFor(points.size(), closed), 0.0f);
  path._points = std::move(points);
  return path;
}

int BezierPath::NumSegments() const {
  int n = NumPoints();
  return _closed ? n / 3 : (n - 1) / 3;
}

void BezierPath::GetSegment(int segment, Vector3 out[4]) const {
  size_t n = _points.size();
  size_t first = static_cast<size_t>(segment) * 3;
  // The wrap matters for the closing segment: with 9 points, segment 2 reads 6, 7, 8 and then 0.
  for (size_t k = 0; k < 4; ++k) out[k] = _points[(first + k) % n];
}

void BezierPath::SetAnchorPosition(int anchor, Vector3 position) {
  int i = anchor * 3;
  Vector3 delta = position - _points[static_cast<size_t>(i)];
  _points[static_cast<size_t>(i)] = position;
  if (_mode == ControlMode::Free) {
    int n = NumPoints();
    for (int h : {i - 1, i + 1}) {
      // On a closed path the handle before anchor 0 is the last point, so -1 becomes n - 1. On an
      // open path the missing handle at either end is skipped.
      if (_closed) h = (h + n) % n;
      if (h >= 0 && h < n) _points[static_cast<size_t>(h)] += delta;
    }
  }
  RecomputeHandles();
  Changed();
}

void BezierPath::SetPoint(int i, Vector3 position) {
  // Anchors go the long way round so that their handles follow; a handle moves alone.
  if (i % 3 == 0) return SetAnchorPosition(i / 3, position);
  _points[static_cast<size_t>(i)] = position;
  Changed();
}

void BezierPath::AddAnchor(Vector3 position) {
  if (_closed) {
    // Insert before the handle that leads into anchor 0 so the closing segment stays last.
    Vector3 lastOut = _points[_points.size() - 2];
    Vector3 in = (lastOut + position) * 0.5f;
    Vector3 out = position + (position - in);
    _points.insert(_points.end() - 1, {in, position, out});
  } else {
    Vector3 last = _points.back();
    // Mirrors the last handle so the path runs on without a kink. A lone anchor has no handle to
    // mirror, so its new one goes a third of the way to the new anchor.
    Vector3 out = _points.size() > 1 ? last + (last - _points[_points.size() - 2]) : last + (position - last) / 3.0f;
    Vector3 in = (out + position) * 0.5f;
    _points.insert(_points.end(), {out, in, position});
  }
  _anchorAngles.push_back(0.0f);
  RecomputeHandles();
  Changed();
}

void BezierPath::SetAnchorAngle(int anchor, float degrees) {
  _anchorAngles[static_cast<size_t>(anchor)] = degrees;
  Changed();
}

void BezierPath::SetClosed(bool closed) {
  if (closed == _closed || (closed && NumAnchors() < 2)) return;
  _closed = closed;
  if (closed) {
    // Mirror the neighbouring handles so the new segment leaves and arrives smoothly.
    Vector3 last = _points.back(), first = _points.front();
    Vector3 out = last + (last - _points[_points.size() - 2]);
    Vector3 in = first + (first - _points[1]);
    _points.insert(_points.end(), {out, in});
  } else {
    // The last two points are the closing segment's handles; without them the array ends on an
    // anchor again.
    _points.resize(_points.size() - 2);
  }
  RecomputeHandles();
  Changed();
}

void BezierPath::SetMode(ControlMode mode) {
  _mode = mode;
  RecomputeHandles();
  Changed();
}

void BezierPath::SetAutoControlLength(float fraction) {
  // A fraction of the distance to the neighbouring anchor: 0.3 with a neighbour 10 away puts the
  // handle 3 from its anchor.
  _autoControlLength = Mathf::Clamp(fraction, 0.0f, 1.0f);
  RecomputeHandles();
  Changed();
}

void BezierPath::Changed() { ++_version; }

void BezierPath::RecomputeHandles() {
  if (_mode != ControlMode::Automatic) return;
  int anchors = NumAnchors();
  int n = NumPoints();
  // Wraps in both directions, so on a closed path anchor 0 finds its incoming handle at -1 and the
  // previous anchor at -3.
  auto at = [&](int i) -> Vector3& { return _points[static_cast<size_t>((i % n + n) % n)]; };

  if (!_closed && anchors == 2) {
    // A lone open segment is a straight line; handles at thirds keep it evenly parametrised.
    Vector3 a = at(0), b = at(3);
    at(1) = a + (b - a) / 3.0f;
    at(2) = a + (b - a) * (2.0f / 3.0f);
    return;
  }
  for (int k = 0; k < anchors; ++k) {
    bool hasPrev = _closed || k > 0, hasNext = _closed || k < anchors - 1;
    // Open ends have no turn to bisect. They wait until after the loop because they are derived
    // from the handles it places.
    if (!hasPrev || !hasNext) continue;
    Vector3 a = at(k * 3), prev = at(k * 3 - 3), next = at(k * 3 + 3);
    // The tangent bisects the turn, so the handles are mirror images in direction (C1 in direction).
    Vector3 dir = ((next - a).normalized() - (prev - a).normalized()).normalized();
    // Both neighbours lie in the same direction, so the unit vectors cancelled out; use the line
    // from one neighbour to the other.
    if (dir.sqrMagnitude() == 0.0f) dir = (next - prev).normalized();
    at(k * 3 - 1) = a - dir * (Vector3::Distance(a, prev) * _autoControlLength);
    at(k * 3 + 1) = a + dir * (Vector3::Distance(a, next) * _autoControlLength);
  }
  if (!_closed && anchors > 2) {
    // Ends aim at the neighbour's handle, which gives a natural run-out without a kink.
    at(1) = (at(0) + at(2)) * 0.5f;
    at(n - 2) = (at(n - 1) + at(n - 3)) * 0.5f;
  }
}

}  // namespace engine
