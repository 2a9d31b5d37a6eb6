/*
 * Holds one path in three forms: a layout of plain arrays for the field visitor, a Bezier path in
 * local space, and evenly spaced samples in world space. A changed layout only marks the Bezier
 * path stale, and bezierPath() rebuilds it on the next read. path() samples again when an input
 * differs from those it recorded last time. The generation counts replaced Bezier paths and the
 * path's own version counts edits in place; both are compared, since a new path can carry the same
 * version as the old one.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/path/PathCreator.h>
#include <engine/platform/Log.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

PathCreator::PathCreator() {
  // A new component shows the default path, so that its fields and its path agree.
  CopyToLayout();
}
PathCreator::~PathCreator() = default;

void PathCreator::Fields(FieldVisitor& f) {
  // Brings edits made through EditBezierPath into the layout first, so the visitor sees the
  // current path and the snapshot below compares like with like.
  CopyToLayout();
  Layout before = _layout;
  float spacing = _spacing;
  f("_anchors", _layout.anchors)("_handles", _layout.handles)("_anchorAngles", _layout.anchorAngles)(
      "_closed", _layout.closed)("_autoControlLength", _layout.autoControlLength)("_spacing", _spacing)(
      "_flat", _flat)("_rotationMinimizing", _rotationMinimizing);
  // Writers and the inspector visit too: only a real change costs a new path.
  if (!(before == _layout)) _bezierStale = true;
  // The visitor wrote straight into _spacing, so run the value through SetSpacing, which replaces
  // zero, negatives and NaN.
  if (spacing != _spacing) SetSpacing(_spacing);
}

std::string PathCreator::Where() const {
  return "PathCreator on '" + (gameObject() ? gameObject()->path() : std::string("?")) + "'";
}

void PathCreator::BuildFromLayout() const {
  const Layout& l = _layout;
  size_t n = l.anchors.size();
  // Each segment needs two handles: three anchors need 4 when open and 6 when closed.
  size_t segments = l.closed ? n : (n > 0 ? n - 1 : 0);
  BezierPath built;
  if (n == 0) {
    built = BezierPath();
  } else if (!l.handles.empty() && l.handles.size() == 2 * segments) {
    std::vector<Vector3> points;
    points.reserve(3 * segments + 1);
    for (size_t s = 0; s < segments; ++s) {
      points.push_back(l.anchors[s]);
      points.push_back(l.handles[2 * s]);
      points.push_back(l.handles[2 * s + 1]);
    }
    // A closed path wraps to its first anchor, so only an open one ends with an anchor of its own.
    if (!l.closed) points.push_back(l.anchors[n - 1]);
    built = BezierPath::FromControlPoints(std::move(points), l.closed);
  } else {
    if (!l.handles.empty())
      Log::Error(Where() + ": " + std::to_string(l.handles.size()) +
                 " handles for " + std::to_string(segments) + " segments (two each are needed); placing them automatically");
    built = BezierPath(l.anchors, l.closed);
    built.SetAutoControlLength(l.autoControlLength);
  }
  // Surplus angles are ignored, and anchors without one keep the zero they were built with.
  for (size_t i = 0; i < l.anchorAngles.size() && i < static_cast<size_t>(built.NumAnchors()); ++i)
    built.SetAnchorAngle(static_cast<int>(i), l.anchorAngles[i]);
  _bezier = std::move(built);
  _bezierStale = false;
  ++_generation;
}

void PathCreator::CopyToLayout() {
  if (_bezierStale) return;  // the layout is newer than the path
  // Neither a new path nor an edit since the last copy, so the layout is still current.
  if (_layoutGeneration == _generation && _layoutVersion == _bezier.Version()) return;
  const BezierPath& b = _bezier;
  Layout l;
  l.closed = b.IsClosed();
  l.autoControlLength = b.AutoControlLength();
  for (int a = 0; a < b.NumAnchors(); ++a) {
    l.anchors.push_back(b.GetAnchor(a));
    l.anchorAngles.push_back(b.GetAnchorAngle(a));
  }
  // Handles are stored only when they were placed by hand; otherwise the anchors and the control
  // length are enough to derive them again.
  if (b.Mode() == ControlMode::Free)
    for (int s = 0; s < b.NumSegments(); ++s) {
      l.handles.push_back(b.GetPoint(3 * s + 1));
      l.handles.push_back(b.GetPoint(3 * s + 2));
    }
  // Angles that are all zero stay out of the files.
  if (std::all_of(l.anchorAngles.begin(), l.anchorAngles.end(), [](float a) { return a == 0.0f; }))
    l.anchorAngles.clear();
  _layout = std::move(l);
  _layoutGeneration = _generation;
  _layoutVersion = _bezier.Version();
}

const BezierPath& PathCreator::bezierPath() const {
  if (_bezierStale) BuildFromLayout();
  return _bezier;
}

void PathCreator::SetBezierPath(BezierPath path) {
  _bezier = std::move(path);
  // Drops any pending layout change, which would otherwise overwrite the given path on the next
  // read.
  _bezierStale = false;
  ++_generation;
}

BezierPath& PathCreator::EditBezierPath() {
  // Applies a pending layout first; otherwise the caller would edit an outdated path and the next
  // read would discard the edit. Later changes through the reference show up in its version.
  bezierPath();
  return _bezier;
}

void PathCreator::SetSpacing(float metres) {
  // Written as a negation so that NaN is refused too. The fallback is the spacing path() last
  // sampled with, or 0.1 before the first sampling.
  if (!(metres > 0.0f)) {
    Log::Error(Where() + ": spacing " + std::to_string(metres) +
               " is not positive; keeping " + std::to_string(_worldSpacing > 0 ? _worldSpacing : 0.1f));
    _spacing = _worldSpacing > 0 ? _worldSpacing : 0.1f;
    return;
  }
  _spacing = metres;
}

const VertexPath& PathCreator::path() const {
  // Must run before the comparison below, because a rebuild here raises _generation.
  const BezierPath& b = bezierPath();
  const Matrix4x4& m = transform()->localToWorldMatrix();
  // The matrix is compared bit by bit, so moving the object counts as a change even when the path
  // itself is untouched.
  bool same = _worldBuilt && _worldGeneration == _generation && _worldVersion == b.Version() &&
              std::memcmp(&m, &_worldMatrix, sizeof m) == 0 && _worldSpacing == _spacing &&
              _worldFlat == _flat && _worldRotationMinimizing == _rotationMinimizing;
  if (same) return _world;
  VertexPathSettings settings;
  settings.spacing = _spacing;
  settings.normalMode = normalMode();
  settings.flat = _flat;
  _world.Build(b, settings, m);
  _worldBuilt = true;
  _worldGeneration = _generation;
  _worldVersion = b.Version();
  _worldMatrix = m;
  _worldSpacing = _spacing;
  _worldFlat = _flat;
  _worldRotationMinimizing = _rotationMinimizing;
  return _world;
}

}  // namespace engine

using engine::PathCreator;
ENGINE_REGISTER_COMPONENT(PathCreator)
