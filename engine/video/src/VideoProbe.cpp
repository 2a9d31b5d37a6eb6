/*
 * Decodes a clip from memory or from a file, to its end or up to a frame limit, and reports its
 * size, duration and frame count. The two entry points only build a source; one shared loop does
 * the decoding and throws the pictures away.
 */
#include <engine/video/VideoProbe.h>

#include <vector>

#include "VideoDecoder.h"

namespace engine {
namespace {

VideoProbe Probe(const video::Source& source, int maxFrames) {
  VideoProbe out;
  video::Decoder decoder;
  if (!decoder.Open(source, &out.error)) return out;
  out.width = decoder.width();
  out.height = decoder.height();
  out.duration = decoder.duration();
  // One buffer takes every frame in turn. Widening before the multiplication matters: 40000 x
  // 20000 x 4 is 3.2 billion, more than a 32-bit int holds.
  std::vector<uint8_t> rgba(static_cast<size_t>(out.width) * out.height * 4 + video::Limits::kBufferSlack);
  for (;;) {
    // A limit of zero or less means the whole clip; stopping at the limit counts as success, like
    // reaching the end.
    if (maxFrames > 0 && decoder.framesDecoded() >= maxFrames) break;
    double pts = 0;
    const auto r = decoder.Next(rgba.data(), &pts, &out.error);
    if (r == video::Decoder::Result::Error) {
      // A failure midway still reports the size and the frames decoded so far, but `ok` is not
      // set.
      out.framesDecoded = decoder.framesDecoded();
      return out;
    }
    if (r == video::Decoder::Result::End) break;
  }
  out.framesDecoded = decoder.framesDecoded();
  out.ok = true;
  out.error.clear();
  return out;
}

}  // namespace

VideoProbe ProbeVideo(std::span<const uint8_t> bytes, int maxFrames) {
  video::Source source;
  source.kind = video::Source::Kind::Memory;
  source.bytes = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
  return Probe(source, maxFrames);
}

VideoProbe ProbeVideoFile(const std::string& path, int maxFrames) {
  video::Source source;
  source.kind = video::Source::Kind::File;
  source.location = path;
  return Probe(source, maxFrames);
}

}  // namespace engine
