#pragma once
// The GL device of tests that draw: an offscreen context (SDL's offscreen driver, no display
// needed), or the reason this machine cannot give one, so the test skips and says why
// instead of passing without having drawn. Header-only: only tests that link the renderer
// include it.
#include <engine/render/RenderDevice.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace testkit {

/// Opens a device of `backend` (vsync off); null, with `why` set, when there is no GL here.
inline std::unique_ptr<engine::RenderDevice> OpenDevice(engine::RenderBackend backend, int width, int height,
                                                        std::string* why) {
  engine::RenderDeviceDef def;
  def.backend = backend;
  def.width = width;
  def.height = height;
  def.title = "test";
  def.vsync = false;
  std::string error;
  auto device = engine::RenderDevice::Create(def, &error);
  if (!device && why) *why = "no offscreen GL context: " + error;
  return device;
}

inline std::unique_ptr<engine::RenderDevice> OpenOffscreen(int width, int height, std::string* why) {
  return OpenDevice(engine::RenderBackend::Offscreen, width, height, why);
}

/// A fixture whose tests draw at 180x320 (the phone's aspect at a quarter of its size);
/// SetUp skips the test when there is no GL.
class OffscreenTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 180;
  static constexpr int kHeight = 320;

  void SetUp() override {
    std::string why;
    device = OpenOffscreen(kWidth, kHeight, &why);
    if (!device) GTEST_SKIP() << why;
  }
  void TearDown() override { device.reset(); }

  std::unique_ptr<engine::RenderDevice> device;
};

/// A suite run once per backend (instantiate it with BackendName): SetUp opens a 180x320
/// device of the case's backend and skips the case when it needs GL and there is none.
class BackendTest : public ::testing::TestWithParam<engine::RenderBackend> {
 protected:
  void SetUp() override {
    std::string why;
    device = OpenDevice(GetParam(), 180, 320, &why);
    if (!device) GTEST_SKIP() << why;
  }
  void TearDown() override { device.reset(); }

  std::unique_ptr<engine::RenderDevice> device;
};

/// Test-name suffixes for suites run once per backend.
inline std::string BackendName(const ::testing::TestParamInfo<engine::RenderBackend>& info) {
  switch (info.param) {
    case engine::RenderBackend::Null: return "Null";
    case engine::RenderBackend::Offscreen: return "Offscreen";
    case engine::RenderBackend::Window: return "Window";
  }
  return "Unknown";
}

}  // namespace testkit

namespace engine {
/// Readable parameter text in test listings.
inline void PrintTo(RenderBackend backend, std::ostream* os) {
  *os << testkit::BackendName(::testing::TestParamInfo<RenderBackend>(backend, 0));
}
}  // namespace engine
