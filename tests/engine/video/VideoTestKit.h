#pragma once
// The clips made at build time (see CMakeLists.txt) and what their frames show.
#include <engine/render/Texture.h>
#include <engine/video/VideoPlayer.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace videotest {

inline std::string Clip(const std::string& name) { return std::string(GLORM_VIDEO_CLIPS) + "/" + name; }

inline std::vector<uint8_t> ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Waits (10 s at most) until the player's decode thread has nothing more to do for now.
inline void WaitCaughtUp(const engine::VideoPlayer& p) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!p.caughtUp() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

/// Red of the pixel at (x, y from the top).
inline int RedAt(const engine::Texture& t, int x, int yFromTop) {
  const auto& px = t.pixelsBottomUp();
  const size_t row = static_cast<size_t>(t.height() - 1 - yFromTop);
  return px[(row * t.width() + x) * 4];
}

/// Which frame of steps.mp4 the texture holds: frame N is a grey of luma 16 + 20 N.
inline int FrameIndexShown(const engine::Texture& t) {
  const double luma = RedAt(t, t.width() / 2, t.height() * 2 / 3) * 219.0 / 255.0 + 16.0;
  return static_cast<int>(std::lround((luma - 16.0) / 20.0));
}

/// steps.mp4 carries a white band along its top rows.
inline bool TopBandIsWhite(const engine::Texture& t) { return RedAt(t, t.width() / 2, 2) > 200; }

}  // namespace videotest
