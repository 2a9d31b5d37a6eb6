#pragma once
// One opened H.264 MP4 stream and its decoder (FFmpeg). Used by one thread at a time: the
// player's decode thread, or a caller checking a file. Every failure is a message, never a
// crash: the input is outside data (downloads, the cache, the fuzzer).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::video {

/// Where the bytes come from: a file path, a URL, or bytes in memory.
struct Source {
  enum class Kind { File, Url, Memory };
  Kind kind = Kind::File;
  std::string location;
  std::shared_ptr<const std::vector<uint8_t>> bytes;
};

/// Caps that keep a hostile file from asking for unbounded memory or time.
struct Limits {
  static constexpr int kMaxSide = 4096;
  static constexpr long long kMaxPixels = 4096LL * 2304;
  /// Packets in a row that give no picture before the stream counts as broken.
  static constexpr int kMaxFruitlessPackets = 256;
  /// Bytes a picture buffer carries past the picture: FFmpeg's converters may write whole
  /// vector widths beyond a row's end.
  static constexpr size_t kBufferSlack = 256;
};

class Decoder {
 public:
  /// `abort` (may be null), when set, makes any blocking read return at once.
  explicit Decoder(const std::atomic<bool>* abort = nullptr);
  ~Decoder();
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  bool Open(const Source& source, std::string* error);

  enum class Result { Frame, End, Error };
  /// Decodes the next picture as RGBA, bottom row first, into `rgba` (width * height * 4
  /// bytes and Limits::kBufferSlack more); `pts` gets its time in seconds from the clip's start.
  Result Next(uint8_t* rgba, double* pts, std::string* error);
  /// Back to the first frame.
  bool Rewind(std::string* error);

  int width() const { return _width; }
  int height() const { return _height; }
  /// Seconds; 0 when the file does not say.
  double duration() const { return _duration; }
  /// The time just after the last frame handed out.
  double endTime() const { return _lastPts + _frameDuration; }
  int framesDecoded() const { return _framesDecoded; }

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  int _width = 0, _height = 0;
  double _duration = 0, _lastPts = 0, _frameDuration = 1.0 / 30.0;
  int _framesDecoded = 0;
};

}  // namespace engine::video
