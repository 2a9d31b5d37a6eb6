/*
 * Drives video playback on the main thread as a state machine over a decoding stream. Prepare
 * resets the playback values and starts the stream; OnFrame watches its phase, moves to Prepared
 * once a picture is ready, and calls Advance while playing. Advance moves the clock and takes the
 * slots that have come due, swapping pictures into the texture. The serial tells slots of the
 * current pass from those decoded before a restart. Handlers run inside these calls and may change
 * the state, so it is checked again after Prepared is raised.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/platform/Log.h>
#include <engine/video/VideoPlayer.h>

#include <algorithm>

#include "VideoStream.h"

using engine::VideoPlayer;
ENGINE_REGISTER_COMPONENT(VideoPlayer)

namespace engine {
namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A frame is due a hair early rather than a frame late: timestamps are rounded to the
// stream's time base and the clock sums float frame times.
constexpr double kEarly = 1e-4;

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() { Close(); }

void VideoPlayer::Fields(FieldVisitor& f) {
  f("_clip", _clip)("_url", _url)("_isLooping", _loop)("_playOnAwake", _playOnAwake);
}

void VideoPlayer::OnEnabled() {
  if (_playOnAwake && (_clip || !_url.empty() || _bytes)) Play();
}

void VideoPlayer::OnDisabled() { Stop(); }

void VideoPlayer::OnDestroyed() { Close(); }

void VideoPlayer::SetClip(VideoClip* clip) {
  _clip.Set(clip);
  _url.clear();
  _bytes.reset();
}

void VideoPlayer::SetUrl(std::string url) {
  _url = std::move(url);
  _clip.Set(nullptr);
  _bytes.reset();
}

void VideoPlayer::SetBytes(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  _bytes = std::move(bytes);
  _clip.Set(nullptr);
  _url.clear();
}

void VideoPlayer::SetLooping(bool loop) {
  _loop = loop;
  if (_stream) _stream->SetLoop(loop);
}

bool VideoPlayer::isPrepared() const {
  return _state == VideoState::Prepared || _state == VideoState::Playing || _state == VideoState::Paused ||
         _state == VideoState::Finished;
}

bool VideoPlayer::caughtUp() const { return !_stream || _stream->CaughtUp(); }

void VideoPlayer::Close() { video::Stream::Close(_stream); }

void VideoPlayer::Prepare() {
  // An open stream is left alone, so a source set meanwhile is picked up only after Stop or a
  // failure.
  if (_stream && _state != VideoState::Failed) return;
  Close();
  _clock = 0;
  _frameTime = -1;
  _framesShown = 0;
  _hasFrame = false;
  _startPending = false;
  _error.clear();
  video::Source source;
  // The setters clear one another's sources, but content can fill both the clip and the address;
  // the clip then wins.
  if (_bytes) {
    source.kind = video::Source::Kind::Memory;
    source.bytes = _bytes;
  } else if (_clip) {
    source.location = _clip->path();
    if (source.location.empty()) return Fail("the video clip '" + _clip->name() + "' names no file");
  } else if (StartsWith(_url, "http://") || StartsWith(_url, "https://")) {
    source.kind = video::Source::Kind::Url;
    source.location = _url;
  } else if (!_url.empty()) {
    source.location = StartsWith(_url, "file://") ? _url.substr(7) : _url;
  } else {
    return Fail("no video source set");
  }
  _stream = video::Stream::Start(std::move(source), _loop);
  _serial = 1;
  _state = VideoState::Preparing;
}

void VideoPlayer::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("VideoPlayer on '" + (gameObject() ? gameObject()->path() : std::string()) +
                 "': Play while disabled does nothing");
    return;
  }
  switch (_state) {
    case VideoState::Idle:
    case VideoState::Failed:
      // Set before Prepare, which may fail at once and clear it again.
      _playWanted = true;
      Prepare();
      break;
    case VideoState::Preparing:
      _playWanted = true;
      break;
    case VideoState::Prepared:
      _state = VideoState::Playing;
      _startPending = true;
      break;
    case VideoState::Paused:
      _state = VideoState::Playing;
      break;
    case VideoState::Finished:
      // Slots still queued from the old pass carry the old serial, and Advance discards them.
      _serial = _stream->Restart();
      _clock = 0;
      _state = VideoState::Playing;
      _startPending = true;
      break;
    case VideoState::Playing:
      break;
  }
}

void VideoPlayer::Pause() {
  if (_state == VideoState::Playing) _state = VideoState::Paused;
  // A pause during opening cancels the waiting Play, so the player stops at Prepared.
  _playWanted = false;
}

void VideoPlayer::Stop() {
  Close();
  _state = VideoState::Idle;
  _clock = 0;
  _playWanted = false;
  _startPending = false;
}

// The message is taken by value because OnFrame passes the stream's own text and the stream is
// closed first. The state is complete before Error is raised, so a handler may call Prepare or
// Play.
void VideoPlayer::Fail(std::string message) {
  Close();
  _state = VideoState::Failed;
  _playWanted = false;
  _startPending = false;
  _error = std::move(message);
  Error.Raise(this, _error);
}

void VideoPlayer::OnFrame() {
  if (!_stream) return;
  const video::Stream::Phase phase = _stream->phase();
  if (phase == video::Stream::Phase::Failed) return Fail(_stream->error());
  if (_state == VideoState::Preparing) {
    // Prepared once the first picture is there, so that Play shows it at once.
    if (phase != video::Stream::Phase::Ready || !_stream->HasFrame()) return;
    _width = _stream->width();
    _height = _stream->height();
    _length = _stream->duration();
    _state = VideoState::Prepared;
    // Copied and cleared before the handlers run, so a Pause inside one cannot cancel this
    // request, while a Stop still does through the state check.
    const bool play = _playWanted;
    _playWanted = false;
    Prepared.Raise(this);
    if (_state != VideoState::Prepared) return;  // a handler played, stopped or failed it
    if (play) Play();
    if (_state != VideoState::Playing) return;
  }
  if (_state == VideoState::Playing) Advance(Time::unscaledDeltaTime());
}

// Takes slots in order until one is not yet due. With pictures at 0.033, 0.067 and 0.1 and the
// clock at 0.07, the second ends up in the texture and the third waits.
void VideoPlayer::Advance(double dt) {
  // A playback's first frame shows on the frame it starts, at clock 0.
  if (!_startPending) _clock += std::max(0.0, dt);
  long long shown = 0;
  bool passEnded = false;
  for (;;) {
    bool took = false, end = false, rewound = false;
    double endAt = 0;
    const bool had = _stream->Front([&](video::FrameSlot& slot) {
      if (slot.serial != _serial) return took = true;  // left from before a restart
      if (slot.end) {
        // The end slot's time is when the last picture's display is over, so that picture gets its
        // full duration.
        if (_clock + kEarly < slot.pts) return took = false;
        end = true;
        endAt = slot.pts;
        rewound = slot.rewound;
        return took = true;
      }
      // The first picture of a playback is taken whatever its timestamp; later ones must be due.
      if (!(_startPending && shown == 0) && _clock + kEarly < slot.pts) return took = false;
      _texture.SwapRgbaBottomUp(_width, _height, slot.pixels);
      _frameTime = slot.pts;
      ++shown;
      return took = true;
    });
    if (!had || !took) break;
    if (!end) continue;
    passEnded = true;
    if (!_loop) {
      _state = VideoState::Finished;
      break;
    }
    // The overshoot carries into the next pass to keep loops in step: a clock of 10.02 at an end
    // of 10.0 becomes 0.02.
    _clock = std::max(0.0, _clock - endAt);
    // Looping was switched on after the decoder had passed the end: it starts again now.
    if (!rewound) {
      _serial = _stream->Restart();
      _clock = 0;
      break;
    }
  }
  if (shown > 0) {
    _framesShown += shown;
    _hasFrame = true;
    // Raised only after the loop, because a handler may call Stop, which closes the stream the
    // loop reads from.
    if (_startPending) {
      _startPending = false;
      Started.Raise(this);
    }
  }
  if (passEnded) Finished.Raise(this);
}

}  // namespace engine
