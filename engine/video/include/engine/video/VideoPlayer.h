#pragma once
// Plays an H.264 MP4 (a shipped clip, a file, or an address) into a texture that the
// interface draws (see VideoImage). Opening, probing and decoding run on the player's own
// thread, a few frames ahead; each frame the player shows the newest decoded frame whose
// timestamp the playback clock has reached, on real (unscaled) time. Showing a frame swaps
// buffers with the texture: no copy, no allocation on the main thread.
//
// Notices come on the main thread, from the player's every-frame callback: Prepared (the
// source opened and its first frame is decoded), Started (the first frame of a playback is
// shown), Finished (the clip's end was reached; every pass when looping) and Error (a file
// that is missing, empty, truncated, corrupt or not a video, or a stream that breaks
// while playing). After an error the player holds nothing and Prepare tries again.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/render/Texture.h>
#include <engine/video/VideoClip.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace video {
class Stream;
}

enum class VideoState {
  Idle,       ///< No source opened (after Stop, or before Prepare).
  Preparing,  ///< Opening on the decode thread.
  Prepared,   ///< Ready to show its first frame; not advancing.
  Playing,
  Paused,
  Finished,   ///< Reached the end without looping; the last frame stays shown.
  Failed,     ///< See error().
};

class VideoPlayer final : public Component {
  ENGINE_TYPE(VideoPlayer)
 public:
  VideoPlayer();
  ~VideoPlayer() override;
  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnDestroyed() override;

  /// A shipped clip as the source; replaces the address. Takes effect at the next Prepare.
  void SetClip(VideoClip* clip);
  VideoClip* clip() const { return _clip.get(); }
  /// A file path or an http(s) address as the source; replaces the clip.
  void SetUrl(std::string url);
  const std::string& url() const { return _url; }
  /// The bytes of a video in memory as the source (tests, data already read).
  void SetBytes(std::shared_ptr<const std::vector<uint8_t>> bytes);

  bool isLooping() const { return _loop; }
  void SetLooping(bool loop);
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool on) { _playOnAwake = on; }

  /// Starts opening the source on the decode thread (closing what was open); Prepared or
  /// Error follows on a later frame. Does nothing while already preparing or prepared.
  void Prepare();
  /// Plays from where it is (the start, after Prepare or Stop; on from a pause); prepares
  /// first when needed. After Finished it starts again from the first frame.
  void Play();
  /// Holds the clock and the frame shown.
  void Pause();
  /// Closes the source: the clock goes back to 0 and the texture keeps its last frame.
  void Stop();

  VideoState state() const { return _state; }
  bool isPrepared() const;
  /// Advancing frames (not paused, finished, failed or waiting for the source).
  bool isPlaying() const { return _state == VideoState::Playing; }
  /// The reason for the last failure.
  const std::string& error() const { return _error; }

  /// Seconds into the clip on the playback clock.
  double time() const { return _clock; }
  /// Timestamp (seconds) of the frame in the texture; negative before the first.
  double frameTime() const { return _frameTime; }
  /// Frames shown since the last Prepare (skipped ones not counted).
  long long framesShown() const { return _framesShown; }
  /// The picture size in pixels and the clip's length in seconds, once prepared.
  int width() const { return _width; }
  int height() const { return _height; }
  double length() const { return _length; }

  /// The decode thread has done what it can for now (its few frames ahead are decoded, or
  /// the clip's end is reached, or it failed): tests and tools step frames on it.
  bool caughtUp() const;

  /// The current frame; null until the first one is shown. Lives as long as the player.
  const Texture* texture() const { return _hasFrame ? &_texture : nullptr; }

  Event<VideoPlayer, VideoPlayer*> Prepared;
  Event<VideoPlayer, VideoPlayer*> Started;
  Event<VideoPlayer, VideoPlayer*> Finished;
  Event<VideoPlayer, VideoPlayer*, const std::string&> Error;

 private:
  void Close();
  void Fail(std::string message);
  void Advance(double dt);

  AssetRef<VideoClip> _clip;
  std::string _url;
  std::shared_ptr<const std::vector<uint8_t>> _bytes;
  bool _loop = false;
  bool _playOnAwake = false;

  std::shared_ptr<video::Stream> _stream;
  VideoState _state = VideoState::Idle;
  bool _playWanted = false;   // Play came while the source was still opening
  bool _startPending = false; // the next frame shown is a playback's first
  uint32_t _serial = 0;
  double _clock = 0, _frameTime = -1, _length = 0;
  int _width = 0, _height = 0;
  long long _framesShown = 0;
  std::string _error;
  Texture _texture;
  bool _hasFrame = false;
};

}  // namespace engine
