/*
 * Turns signed-distance functions into anti-aliased pixels. Shapes are closures that return a
 * distance for a point; the set operations wrap other closures, so a composite evaluates its parts
 * at each sample. Every fill samples its shape at pixel centres, turns distance into coverage and
 * blends through Over into one premultiplied buffer, so later fills land on top. Pixel reads that
 * buffer back as straight-alpha bytes with the rows flipped.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

namespace spritegen {
namespace sdf {
namespace {

constexpr float kDeg = 3.14159265358979323846f / 180.0f;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

Shape Circle(Vector2 c, float r) {
  return [=](Vector2 p) { return Length(p - c) - r; };
}

Shape RoundedBox(Vector2 c, Vector2 half, float r) {
  // A radius above a half extent would push the straight sides inward, so it is cut to the smaller
  // one.
  r = std::min({r, half.x, half.y});
  return [=](Vector2 p) {
    // Measured from the inner box shrunk by r. With half (10, 10) and r 3, a point 12 right of the
    // centre gives q (5, -7) and distance 5 - 3 = 2.
    Vector2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
  };
}

Shape Capsule(Vector2 a, Vector2 b, float r) {
  return [=](Vector2 p) {
    Vector2 pa = p - a, ba = b - a;
    float len2 = Vector2::Dot(ba, ba);
    // When a equals b there is no direction to project on; h stays 0 and the shape is a circle.
    float h = len2 > 0 ? std::clamp(Vector2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h) - r;
  };
}

Shape Polygon(std::vector<Vector2> v) {
  return [v = std::move(v)](Vector2 p) {
    // Distance to the nearest edge, signed by the even-odd rule.
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      Vector2 e = v[j] - v[i], w = p - v[i];
      float len2 = Vector2::Dot(e, e);
      float h = len2 > 0 ? std::clamp(Vector2::Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
      d = std::min(d, Length(w - e * h));
      // The edge counts only if its ends lie on different sides of p.y, so the divisor is never
      // zero and a horizontal edge is skipped. Winding direction does not matter.
      if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
        inside = !inside;
    }
    return inside ? -d : d;
  };
}

Shape Ring(Vector2 c, float r, float width) {
  return [=](Vector2 p) { return std::fabs(Length(p - c) - r) - width * 0.5f; };
}

Shape Sector(Vector2 c, float directionDeg, float halfAngleDeg) {
  const Vector2 dir{std::cos(directionDeg * kDeg), std::sin(directionDeg * kDeg)};
  const float half = halfAngleDeg * kDeg;
  return [=](Vector2 p) {
    Vector2 q = p - c;
    float len = Length(q);
    // At the apex there is no angle to measure, so it counts as lying on the boundary.
    if (len < 1e-6f) return 0.0f;
    // Rounding can carry the cosine just past 1, where acos gives NaN.
    float cosA = std::clamp(Vector2::Dot(q, dir) / len, -1.0f, 1.0f);
    float angle = std::acos(cosA);
    // Distance to the nearer bounding ray, by the arc length at this radius.
    return (angle - half) * len;
  };
}

Shape Star(Vector2 c, float outer, float inner, int points, float rotationDeg) {
  std::vector<Vector2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate: 5 points make 10 corners 36 degrees apart, the first an
    // outer one at rotationDeg.
    float a = (rotationDeg + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kDeg;
    float r = i % 2 == 0 ? outer : inner;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return Polygon(std::move(v));
}

Shape Union(Shape a, Shape b) {
  return [=](Vector2 p) { return std::min(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape b) {
  return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}
Shape Intersect(Shape a, Shape b) {
  return [=](Vector2 p) { return std::max(a(p), b(p)); };
}
Shape Offset(Shape s, float by) {
  return [=](Vector2 p) { return s(p) - by; };
}

}  // namespace sdf

Painter::Painter(int width, int height) : _w(width), _h(height), _rgba(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Takes a straight-alpha colour and premultiplies it here. The caller keeps x and y inside the
// region, as the index is not checked.
void Painter::Over(int x, int y, Color c, float coverage) {
  float a = c.a * coverage;
  if (a <= 0) return;
  float* p = &_rgba[(static_cast<size_t>(y) * _w + x) * 4];
  p[0] = c.r * a + p[0] * (1 - a);
  p[1] = c.g * a + p[1] * (1 - a);
  p[2] = c.b * a + p[2] * (1 - a);
  p[3] = a + p[3] * (1 - a);
}

void Painter::FillGradient(const Shape& shape, Color bottom, Color top, float y0, float y1) {
  const float cx = _w * 0.5f, cy = _h * 0.5f;
  for (int y = 0; y < _h; ++y) {
    float py = static_cast<float>(y) + 0.5f - cy;
    // An empty range gives t = 0, the bottom colour throughout; Fill relies on this.
    float t = y1 > y0 ? std::clamp((py - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
    Color c = Color::Lerp(bottom, top, t);
    for (int x = 0; x < _w; ++x) {
      // Coverage of the pixel from the distance at its centre: a one-pixel soft edge.
      float d = shape({static_cast<float>(x) + 0.5f - cx, py});
      // Distance -0.5 or less covers the pixel fully, 0 covers half, and 0.5 or more leaves it
      // untouched.
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage > 0) Over(x, y, c, coverage);
    }
  }
}

void Painter::Fill(const Shape& shape, Color colour) { FillGradient(shape, colour, colour, 0, 0); }

void Painter::FillOutlined(const Shape& shape, Color fill, Color outline, float width) {
  // The grown shape is painted whole, not as a ring, so it must come first, and a translucent fill
  // lets the outline colour show through.
  Fill(sdf::Offset(shape, width), outline);
  Fill(shape, fill);
}

void Painter::Pixel(int x, int yFromTop, unsigned char out[4]) const {
  const float* p = &_rgba[(static_cast<size_t>(_h - 1 - yFromTop) * _w + x) * 4];
  float a = std::clamp(p[3], 0.0f, 1.0f);
  auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // Returning here also keeps the divisions below from dividing by zero.
  if (a <= 0) {
    out[0] = out[1] = out[2] = out[3] = 0;
    return;
  }
  // Straight alpha for the PNG: the edge pixels keep the shape's colour.
  out[0] = byte(p[0] / a);
  out[1] = byte(p[1] / a);
  out[2] = byte(p[2] / a);
  out[3] = byte(a);
}

}  // namespace spritegen
