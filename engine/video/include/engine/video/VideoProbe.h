#pragma once
// Checks that bytes or a file are a playable H.264 MP4 by opening it and decoding a few
// frames, on the calling thread (a background task, a tool, a fuzzer): a download can be
// refused before it ever reaches a player.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

struct VideoProbe {
  bool ok = false;
  /// Why it is not playable, when !ok.
  std::string error;
  int width = 0, height = 0;
  /// Seconds, 0 when the file does not say.
  double duration = 0;
  int framesDecoded = 0;
};

/// Decodes up to `maxFrames` frames (0: every frame) of the bytes.
VideoProbe ProbeVideo(std::span<const uint8_t> bytes, int maxFrames = 1);
VideoProbe ProbeVideoFile(const std::string& path, int maxFrames = 1);

}  // namespace engine
