#pragma once
// A decode thread and the small ring of frames it fills ahead of playback. The player on the
// main thread only takes finished frames out under a short lock and swaps their buffers into
// its texture, so a frame costs it neither a copy nor an allocation, and nothing it calls
// waits on FFmpeg: opening and probing happen on the decode thread too.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VideoDecoder.h"

namespace engine::video {

struct FrameSlot {
  std::vector<uint8_t> pixels;  // RGBA, bottom row first
  double pts = 0;               // seconds; for the end marker, the end of the pass
  uint32_t serial = 0;          // the pass (restart) it belongs to
  bool end = false;             // no picture: the clip's end was reached here
  bool rewound = false;         // at an end: the thread went on with the next pass
};

class Stream {
 public:
  static constexpr int kSlots = 3;
  enum class Phase { Opening, Ready, Failed };

  /// Starts the decode thread, which opens `source` and decodes ahead.
  static std::shared_ptr<Stream> Start(Source source, bool loop);
  /// Asks the thread to end and joins it off the main thread; `stream` is released.
  static void Close(std::shared_ptr<Stream>& stream);
  ~Stream();

  // All below are for the main thread.
  Phase phase() const { return _phase.load(std::memory_order_acquire); }
  /// Valid once phase() is Ready.
  int width() const { return _width; }
  int height() const { return _height; }
  double duration() const { return _duration; }
  /// The reason, once phase() is Failed (also for a failure in the middle of the clip).
  std::string error() const;
  void SetLoop(bool loop) { _loop.store(loop, std::memory_order_relaxed); }
  /// Drops the frames queued and has the thread start again from the first frame; returns
  /// the serial the new frames carry.
  uint32_t Restart();

  /// Runs `fn(slot)` on the oldest queued frame, if any; `fn` returns true to take it out of
  /// the ring (its buffer may be swapped away: the thread refills it).
  template <class Fn>
  bool Front(Fn&& fn) {
    bool took = false, had = false;
    {
      std::lock_guard lock(_mutex);
      if (_count == 0) return false;
      had = true;
      if (fn(_slots[_head])) {
        _head = (_head + 1) % kSlots;
        --_count;
        _waiting.store(false, std::memory_order_release);
        took = true;
      }
    }
    if (took) _wake.notify_one();
    return had;
  }
  bool HasFrame() const;
  /// The thread waits: every slot is filled, or the clip's end is queued, or it failed.
  bool CaughtUp() const { return _waiting.load(std::memory_order_acquire) || phase() == Phase::Failed; }

 private:
  Stream() = default;
  void Run(Source source);
  void SetFailed(const std::string& message);

  Decoder _decoder{&_quit};
  std::atomic<bool> _quit{false};
  std::atomic<bool> _loop{false};
  std::atomic<bool> _waiting{false};  // written under _mutex
  std::atomic<Phase> _phase{Phase::Opening};
  int _width = 0, _height = 0;
  double _duration = 0;

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::array<FrameSlot, kSlots> _slots;
  int _head = 0, _count = 0;
  uint32_t _serial = 1;
  std::string _error;
  std::thread _thread;
};

}  // namespace engine::video
