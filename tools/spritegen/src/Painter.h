#pragma once
// Shapes as signed distances (pixels; negative inside) and a painter that lays them on a
// region of the atlas, anti-aliased over one pixel, in premultiplied colour.
#include <engine/math/Vector.h>

#include <functional>
#include <vector>

namespace spritegen {

using engine::Color;
using engine::Vector2;
using Shape = std::function<float(Vector2)>;

namespace sdf {
Shape Circle(Vector2 centre, float radius);
/// Half extents; corner radius at most the smaller half extent.
Shape RoundedBox(Vector2 centre, Vector2 half, float radius);
/// A stroke from a to b of the given radius (round ends).
Shape Capsule(Vector2 a, Vector2 b, float radius);
/// Any simple polygon, corners in order.
Shape Polygon(std::vector<Vector2> points);
/// A circle outline `width` wide.
Shape Ring(Vector2 centre, float radius, float width);
/// Only where the direction from `centre` lies within `halfAngleDeg` of `directionDeg`.
Shape Sector(Vector2 centre, float directionDeg, float halfAngleDeg);
/// A star with `points` tips.
Shape Star(Vector2 centre, float outer, float inner, int points, float rotationDeg = 90);

Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
/// Grows (positive) or shrinks the shape.
Shape Offset(Shape s, float by);
}  // namespace sdf

/// Premultiplied RGBA floats over a width x height region, y up from the bottom.
class Painter {
 public:
  Painter(int width, int height);
  int width() const { return _w; }
  int height() const { return _h; }
  /// Lays `colour` over whatever is there, where the shape covers (coordinates from the
  /// region's centre, y up).
  void Fill(const Shape& shape, Color colour);
  /// A dark rim `width` pixels around the shape, then the shape.
  void FillOutlined(const Shape& shape, Color fill, Color outline, float width);
  /// Fills with a colour blended vertically from `bottom` to `top` across [y0, y1].
  void FillGradient(const Shape& shape, Color bottom, Color top, float y0, float y1);
  /// Straight-alpha bytes of pixel (x, y from the top).
  void Pixel(int x, int yFromTop, unsigned char out[4]) const;

 private:
  void Over(int x, int y, Color c, float coverage);
  int _w, _h;
  std::vector<float> _rgba;  // premultiplied, bottom row first
};

}  // namespace spritegen
