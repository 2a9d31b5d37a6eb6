#pragma once
// The path component: a Bezier path in its object's local space, edited as anchors (and,
// for hand-shaped curves, handles), handed to game code sampled in world space.
//
// In a scene file:
//   {"type": "PathCreator", "fields": {"_anchors": [[0, 0, 0], [0, 0, 10], [5, 0, 20]],
//    "_anchorAngles": [0, 15, 0], "_closed": false, "_spacing": 0.1}}
// With "_handles" (two per segment, in segment order) the handles are kept as given;
// without them they are placed automatically for a smooth curve.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Quaternion.h>
#include <engine/path/BezierPath.h>
#include <engine/path/VertexPath.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PathCreator final : public Component {
  ENGINE_TYPE(PathCreator)
 public:
  PathCreator();
  ~PathCreator() override;

  void Fields(FieldVisitor& f) override;

  /// The editable path, local space.
  const BezierPath& bezierPath() const;
  void SetBezierPath(BezierPath path);
  /// For changes in place; the world-space samples notice them through the path's version.
  BezierPath& EditBezierPath();

  /// Distance between world-space samples, metres (typical 0.05-0.5).
  float spacing() const { return _spacing; }
  void SetSpacing(float metres);
  /// How the path's up is carried along (level for roads, rotation-minimising for loops).
  NormalMode normalMode() const { return _rotationMinimizing ? NormalMode::RotationMinimizing : NormalMode::Up; }

  /// The path in world space, for point, direction and rotation look-ups at a distance.
  /// Sampled again only when the path, the spacing or this object's world transform
  /// changed since the last call; otherwise it costs a matrix comparison.
  const VertexPath& path() const;

 private:
  /// The editor form of the path, as the fields list it.
  struct Layout {
    std::vector<Vector3> anchors;
    std::vector<Vector3> handles;  ///< empty: automatic handles
    std::vector<float> anchorAngles;
    bool closed = false;
    float autoControlLength = 0.3f;
    bool operator==(const Layout&) const = default;
  };
  void BuildFromLayout() const;
  std::string Where() const;
  void CopyToLayout();

  Layout _layout;
  float _spacing = 0.1f;
  bool _flat = false;
  bool _rotationMinimizing = false;

  mutable BezierPath _bezier;
  mutable bool _bezierStale = false;  ///< the layout changed: build the path from it again
  /// Grows whenever _bezier is replaced: a new path starts its own version count again.
  mutable uint64_t _generation = 0;
  uint64_t _layoutGeneration = ~0ull, _layoutVersion = 0;  ///< the path the layout shows

  mutable VertexPath _world;
  mutable bool _worldBuilt = false;
  mutable uint64_t _worldGeneration = 0, _worldVersion = 0;
  mutable Matrix4x4 _worldMatrix;
  mutable float _worldSpacing = 0;
  mutable bool _worldFlat = false, _worldRotationMinimizing = false;
};

}  // namespace engine
