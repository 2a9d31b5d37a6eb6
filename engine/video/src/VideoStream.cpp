#include "VideoStream.h"

#include <engine/platform/BackgroundTasks.h>

namespace engine::video {

std::shared_ptr<Stream> Stream::Start(Source source, bool loop) {
  std::shared_ptr<Stream> s(new Stream());
  s->_loop.store(loop);
  // The thread keeps its own reference: the player may let go first.
  s->_thread = std::thread([s, source = std::move(source)]() mutable {
    Stream* self = s.get();
    self->Run(std::move(source));
  });
  return s;
}

Stream::~Stream() {
  // Only the last owner gets here; a stream never closed must not take the process down.
  if (_thread.joinable()) _thread.detach();
}

void Stream::Close(std::shared_ptr<Stream>& stream) {
  if (!stream) return;
  {
    std::lock_guard lock(stream->_mutex);
    stream->_quit.store(true);
  }
  stream->_wake.notify_all();
  // The thread may be inside a read or a frame: join it on a worker, never on the frame.
  auto thread = std::make_shared<std::thread>(std::move(stream->_thread));
  stream.reset();
  if (thread->joinable()) BackgroundTasks::Run([thread] { thread->join(); });
}

std::string Stream::error() const {
  std::lock_guard lock(_mutex);
  return _error;
}

bool Stream::HasFrame() const {
  std::lock_guard lock(_mutex);
  return _count > 0;
}

uint32_t Stream::Restart() {
  uint32_t serial;
  {
    std::lock_guard lock(_mutex);
    serial = ++_serial;
    _count = 0;
    _waiting.store(false, std::memory_order_release);
  }
  _wake.notify_one();
  return serial;
}

void Stream::SetFailed(const std::string& message) {
  {
    std::lock_guard lock(_mutex);
    _error = message;
  }
  _phase.store(Phase::Failed, std::memory_order_release);
}

void Stream::Run(Source source) {
  std::string error;
  if (!_decoder.Open(source, &error)) {
    SetFailed(error);
    return;
  }
  _width = _decoder.width();
  _height = _decoder.height();
  _duration = _decoder.duration();
  const size_t frameBytes = static_cast<size_t>(_width) * _height * 4 + Limits::kBufferSlack;
  for (FrameSlot& slot : _slots) slot.pixels.resize(frameBytes);
  _phase.store(Phase::Ready, std::memory_order_release);

  uint32_t serial = 0;
  bool atEnd = false;
  {
    std::lock_guard lock(_mutex);
    serial = _serial;
  }
  for (;;) {
    int index = 0;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [&] {
        const bool go = _quit.load() || _serial != serial || (!atEnd && _count < kSlots);
        _waiting.store(!go, std::memory_order_release);
        return go;
      });
      if (_quit.load()) return;
      if (_serial != serial) {
        serial = _serial;
        lock.unlock();
        atEnd = false;
        if (!_decoder.Rewind(&error)) {
          SetFailed(error);
          return;
        }
        continue;
      }
      index = (_head + _count) % kSlots;
    }
    FrameSlot& slot = _slots[index];
    // The player swaps buffers with its texture, which starts without one.
    if (slot.pixels.size() != frameBytes) slot.pixels.resize(frameBytes);
    double pts = 0;
    const Decoder::Result r = _decoder.Next(slot.pixels.data(), &pts, &error);
    if (r == Decoder::Result::Error) {
      if (!_quit.load()) SetFailed(error);
      return;
    }
    const bool rewind = r == Decoder::Result::End && _loop.load();
    {
      std::lock_guard lock(_mutex);
      if (_serial != serial) continue;  // restarted meanwhile: the frame belongs to the old pass
      slot.serial = serial;
      slot.end = r == Decoder::Result::End;
      slot.rewound = rewind;
      slot.pts = slot.end ? _decoder.endTime() : pts;
      ++_count;
      if (slot.end) atEnd = true;
    }
    if (rewind) {
      if (!_decoder.Rewind(&error)) {
        SetFailed(error);
        return;
      }
      atEnd = false;
    }
  }
}

}  // namespace engine::video
