#pragma once
// Tests that need real GL open an offscreen context at 180x320 (the phone's aspect at a
// quarter of its size) and skip when the machine cannot give one.
#include <engine/render/RenderDevice.h>
#include <engine/render/Image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::test {

class OffscreenTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 180;
  static constexpr int kHeight = 320;

  void SetUp() override {
    RenderDeviceDef def;
    def.backend = RenderBackend::Offscreen;
    def.width = kWidth;
    def.height = kHeight;
    def.vsync = false;
    std::string error;
    device = RenderDevice::Create(def, &error);
    if (!device) GTEST_SKIP() << "no offscreen GL context: " << error;
  }
  void TearDown() override { device.reset(); }

  std::unique_ptr<RenderDevice> device;
};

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
