#pragma once
// Pixel checks for the renderer's tests; the offscreen fixture itself is the testkit's.
#include <engine/render/Image.h>
#include <gtest/gtest.h>

#include "testkit/OffscreenDevice.h"

namespace engine::test {

using testkit::OffscreenTest;

/// A pixel as a readable value, y counted from the bottom like screen points.
struct Rgba {
  int r, g, b, a;
  friend bool operator==(Rgba, Rgba) = default;
};
inline Rgba PixelFromBottom(const Image& image, int x, int yFromBottom) {
  const uint8_t* p = image.At(x, image.height - 1 - yFromBottom);
  return {p[0], p[1], p[2], p[3]};
}
inline void PrintTo(Rgba c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }

/// Each channel within `tolerance` of `expected` (0..1 colour, compared on 0..255).
inline ::testing::AssertionResult Near(Rgba actual, float r, float g, float b, int tolerance = 2) {
  int e[3] = {static_cast<int>(r * 255.0f + 0.5f), static_cast<int>(g * 255.0f + 0.5f),
              static_cast<int>(b * 255.0f + 0.5f)};
  int a[3] = {actual.r, actual.g, actual.b};
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - e[i]) > tolerance)
      return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                           << ") is not within " << tolerance << " of (" << e[0] << ", " << e[1]
                                           << ", " << e[2] << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace engine::test
