// Feeds arbitrary bytes to the video reader as an MP4 (a download or a cache file that is
// not what it claims). Whatever the bytes, the reader answers with a playable picture size
// or a reason, and never reads, writes or allocates beyond its limits.
#include "FuzzKit.h"

#include <engine/video/VideoProbe.h>

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A few frames reach the decoder as well as the demuxer; more only repeat the same paths.
  const engine::VideoProbe probe = engine::ProbeVideo(std::span<const uint8_t>(data, size), 8);
  if (probe.ok) {
    fuzzkit::Check(probe.width > 0 && probe.height > 0 && probe.width <= 4096 && probe.height <= 4096,
                   "an accepted video has a sane picture size");
    fuzzkit::Check(probe.framesDecoded > 0, "an accepted video gives a picture");
    fuzzkit::Check(probe.error.empty(), "an accepted video carries no error");
  } else {
    fuzzkit::Check(!probe.error.empty(), "a refused video says why");
  }
  return 0;
}
