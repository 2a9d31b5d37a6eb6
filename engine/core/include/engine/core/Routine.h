#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink() { while (true) { co_await Seconds(0.5f); Toggle(); } }
//   StartRoutine(Blink());
//
// With GCC 12 a capturing lambda written inside a co_await expression is
// destroyed twice; name it first:  auto done = [sp] {...}; co_await WaitUntil(done);
//
// A routine runs at once until its first wait, then resumes on the main thread
// in the frame phase its wait belongs to. It stops when it returns, when its
// handle is stopped, or when its owner's object is deactivated or destroyed.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class Component;
namespace detail {
struct RoutineTask;
struct SceneBuilder;
}

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    detail::RoutineTask* task = nullptr;
    std::coroutine_handle<> parent;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from a pool of reused blocks: routines start in the middle of play (a
    // reincarnation, a strike), and a frame from the heap each time would allocate.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  // Awaiting a routine runs it nested; the awaiting routine resumes when it ends.
  bool await_ready() const noexcept { return !_h || _h.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  Handle Release() {
    Handle h = _h;
    _h = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : _h(h) {}
  Handle _h;
};

/// Identifies a started routine; stale handles are harmless.
struct RoutineHandle {
  detail::RoutineTask* task = nullptr;
  uint32_t generation = 0;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
};

namespace detail {
enum class WaitKind : uint8_t { None, ScaledTime, RealTime, Frame, EndOfFrame, FixedStep, Until, While };
void SetWait(Routine::Handle h, WaitKind kind, double amount);
void SetWaitPredicate(Routine::Handle h, WaitKind kind, std::function<bool()> pred);

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `s` seconds of scaled game time (frozen while timeScale is 0).
struct Seconds : detail::WaitBase {
  float s;
  explicit Seconds(float seconds) : s(seconds) {}
  void await_suspend(Routine::Handle h) { detail::SetWait(h, detail::WaitKind::ScaledTime, s); }
};
/// Waits `s` real seconds, regardless of the time scale.
struct RealSeconds : detail::WaitBase {
  float s;
  explicit RealSeconds(float seconds) : s(seconds) {}
  void await_suspend(Routine::Handle h) { detail::SetWait(h, detail::WaitKind::RealTime, s); }
};
/// Resumes in the next frame's routine phase.
struct NextFrame : detail::WaitBase {
  void await_suspend(Routine::Handle h) { detail::SetWait(h, detail::WaitKind::Frame, 0); }
};
/// Resumes at the end of this frame, after every late-frame callback.
struct EndOfFrame : detail::WaitBase {
  void await_suspend(Routine::Handle h) { detail::SetWait(h, detail::WaitKind::EndOfFrame, 0); }
};
/// Resumes after the next fixed (physics) step.
struct NextFixedStep : detail::WaitBase {
  void await_suspend(Routine::Handle h) { detail::SetWait(h, detail::WaitKind::FixedStep, 0); }
};
/// Resumes in the first routine phase where `pred` holds.
struct WaitUntil : detail::WaitBase {
  std::function<bool()> pred;
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return pred(); }
  void await_suspend(Routine::Handle h) { detail::SetWaitPredicate(h, detail::WaitKind::Until, std::move(pred)); }
};
/// Resumes in the first routine phase where `pred` no longer holds.
struct WaitWhile : detail::WaitBase {
  std::function<bool()> pred;
  explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return !pred(); }
  void await_suspend(Routine::Handle h) { detail::SetWaitPredicate(h, detail::WaitKind::While, std::move(pred)); }
};

}  // namespace engine
