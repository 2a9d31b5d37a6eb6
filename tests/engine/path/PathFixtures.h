#pragma once
// Shared shapes and comparisons for the path tests.
#include <engine/math/Quaternion.h>
#include <engine/path/BezierPath.h>
#include <gtest/gtest.h>

#include <cmath>

namespace pathtest {

using engine::BezierPath;
using engine::Vector3;

/// Handle length that makes a cubic segment the best fit to a quarter circle.
inline constexpr float kCircleHandle = 0.5522847498f;
/// That fit bulges outside the true circle by at most this fraction of the radius.
inline constexpr float kCircleRadialError = 2.8e-4f;

/// Quarter circle in the XZ plane round the origin, from (r, 0, 0) to (0, 0, r).
inline BezierPath QuarterCircle(float r) {
  float h = r * kCircleHandle;
  return BezierPath::FromControlPoints({{r, 0, 0}, {r, 0, h}, {h, 0, r}, {0, 0, r}});
}

/// Whole circle of four quarter segments in the XZ plane, starting at (r, 0, 0).
inline BezierPath Circle(float r) {
  float h = r * kCircleHandle;
  return BezierPath::FromControlPoints({{r, 0, 0},
                                        {r, 0, h},
                                        {h, 0, r},
                                        {0, 0, r},
                                        {-h, 0, r},
                                        {-r, 0, h},
                                        {-r, 0, 0},
                                        {-r, 0, -h},
                                        {-h, 0, -r},
                                        {0, 0, -r},
                                        {h, 0, -r},
                                        {r, 0, -h}},
                                       true);
}

/// An S-bend with lopsided handles, so that Bezier time and distance differ strongly.
inline BezierPath SBend() {
  return BezierPath::FromControlPoints(
      {{0, 0, 0}, {0, 0, 9}, {1, 0, 10}, {6, 1, 10}, {11, 2, 10}, {12, 2, 11}, {12, 2, 20}});
}

inline ::testing::AssertionResult Near(Vector3 a, Vector3 b, float eps) {
  float d = (a - b).magnitude();
  if (d <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is " << d << " from ("
                                       << b.x << ", " << b.y << ", " << b.z << "), allowed " << eps;
}

}  // namespace pathtest
