#include "WorldImpl.h"

#include <engine/core/Component.h>
#include <engine/core/Time.h>
#include <engine/platform/Log.h>

#include <exception>

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_h) _h.destroy();
    _h = o._h;
    o._h = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_h) _h.destroy();
}

// ---------------------------------------------------------------- frame pool

namespace {

// Blocks by size class (multiples of 64 bytes up to 2 KiB; larger frames go to the heap),
// kept in per-thread free lists: routines are made and ended on the main thread, and a
// frame freed on another thread just joins that thread's list. The blocks are never given
// back: a list holds no more than the most frames of its class alive at once.
constexpr std::size_t kFrameGrain = 64;
// Under AddressSanitizer every frame comes from the heap, so a frame used after its routine
// ended is still reported rather than hidden in a reused block.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kFrameClasses = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t kFrameClasses = 0;
#else
constexpr std::size_t kFrameClasses = 32;
#endif
#else
constexpr std::size_t kFrameClasses = 32;
#endif

struct FreeFrame {
  FreeFrame* next;
};

thread_local FreeFrame* t_freeFrames[kFrameClasses > 0 ? kFrameClasses : 1] = {};

std::size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain - 1; }

// Routines that first start in the middle of play (a building's pieces fading, a
// reincarnation) find frames waiting: a few of each of the common sizes, made once per
// thread, from one block.
constexpr std::size_t kWarmClasses = kFrameClasses < 16 ? kFrameClasses : 16;  // frames up to 1 KiB
constexpr int kWarmFramesPerClass = 8;

}  // namespace

namespace detail {

void WarmRoutineFrames() {
  thread_local bool warmed = false;
  if (warmed || kWarmClasses == 0) return;
  warmed = true;
  std::size_t bytes = 0;
  for (std::size_t c = 0; c < kWarmClasses; ++c) bytes += (c + 1) * kFrameGrain * kWarmFramesPerClass;
  auto* block = static_cast<unsigned char*>(::operator new(bytes));
  for (std::size_t c = 0; c < kWarmClasses; ++c)
    for (int k = 0; k < kWarmFramesPerClass; ++k) {
      auto* f = reinterpret_cast<FreeFrame*>(block);
      f->next = t_freeFrames[c];
      t_freeFrames[c] = f;
      block += (c + 1) * kFrameGrain;
    }
}

}  // namespace detail

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (c >= kFrameClasses) return ::operator new(size);
  if (FreeFrame* f = t_freeFrames[c]) {
    t_freeFrames[c] = f->next;
    return f;
  }
  return ::operator new((c + 1) * kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = FrameClass(size);
  if (c >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = t_freeFrames[c];
  t_freeFrames[c] = f;
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Exception(std::string("Exception in routine: ") + e.what());
  } catch (...) {
    Log::Exception("Exception in routine: unknown");
  }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    // Back to the routine that awaited this one.
    if (p.task) p.task->current = Handle::from_address(p.parent.address());
    return p.parent;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& p = _h.promise();
  p.task = parent.promise().task;
  p.parent = parent;
  if (p.task) {
    p.task->current = _h;
    p.task->kind = detail::WaitKind::None;
  }
  return _h;
}

bool RoutineHandle::IsRunning() const { return task && task->live && task->generation == generation; }

namespace detail {

void SetWait(Routine::Handle h, WaitKind kind, double amount) {
  RoutineTask* t = h.promise().task;
  if (!t) return;
  t->current = h;
  t->kind = kind;
  t->pred = nullptr;
  auto& c = Clock();
  switch (kind) {
    case WaitKind::ScaledTime: t->wake = c.time + amount; break;
    case WaitKind::RealTime: t->wake = c.unscaledTime + amount; break;
    case WaitKind::Frame: t->wake = static_cast<double>(c.frameCount); break;
    default: t->wake = 0; break;
  }
}

void SetWaitPredicate(Routine::Handle h, WaitKind kind, std::function<bool()> pred) {
  RoutineTask* t = h.promise().task;
  if (!t) return;
  t->current = h;
  t->kind = kind;
  t->pred = std::move(pred);
}

}  // namespace detail

// ---------------------------------------------------------------- scheduler

namespace {

void Step(detail::RoutineTask* t) {
  t->running = true;
  t->kind = detail::WaitKind::None;
  t->current.resume();
  t->running = false;
}

}  // namespace

detail::RoutineTask* World::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return nullptr;
  auto& im = *_impl;
  detail::RoutineTask* t;
  if (!im.freeTasks.empty()) {
    t = im.freeTasks.back();
    im.freeTasks.pop_back();
  } else {
    im.taskStore.push_back(std::make_unique<detail::RoutineTask>());
    t = im.taskStore.back().get();
    // Room for every task there is, so that starting and ending them later moves pointers
    // around without growing a list.
    im.tasks.reserve(im.taskStore.capacity());
    im.freeTasks.reserve(im.taskStore.capacity());
  }
  t->owner = Ref<Component>(owner);
  t->ownerRaw = owner;
  t->root = h;
  t->current = h;
  t->live = true;
  t->stopRequested = false;
  t->pred = nullptr;
  h.promise().task = t;
  ++owner->_routineCount;
  im.tasks.push_back(t);
  uint32_t gen = t->generation;
  Step(t);
  if (t->generation == gen && t->live && (t->root.done() || t->stopRequested)) {
    // Finished (or stopped itself) before its first wait; the handle reads as not running.
    StopRoutine(t, gen);
  }
  return t;
}

void World::StopRoutine(detail::RoutineTask* t, uint32_t generation) {
  if (!t->live || t->generation != generation) return;
  if (t->running) {
    t->stopRequested = true;  // destroyed as soon as it suspends
    return;
  }
  auto& im = *_impl;
  t->live = false;
  ++t->generation;
  if (Component* o = t->owner.get()) --o->_routineCount;
  t->owner.Reset();
  t->ownerRaw = nullptr;
  t->pred = nullptr;
  Routine::Handle root = t->root;
  t->root = {};
  t->current = {};
  if (root) root.destroy();
  im.tasksDirty = true;
  if (im.taskWalkDepth == 0) {
    std::erase_if(im.tasks, [](detail::RoutineTask* x) { return !x->live; });
    im.tasksDirty = false;
  }
  im.freeTasks.push_back(t);
}

void World::StopRoutines(Component* owner) {
  if (owner->_routineCount <= 0) return;
  auto& im = *_impl;
  ++im.taskWalkDepth;
  for (size_t i = 0; i < im.tasks.size(); ++i) {
    detail::RoutineTask* t = im.tasks[i];
    if (t->live && t->ownerRaw == owner) StopRoutine(t, t->generation);
  }
  --im.taskWalkDepth;
  if (im.taskWalkDepth == 0 && im.tasksDirty) {
    std::erase_if(im.tasks, [](detail::RoutineTask* x) { return !x->live; });
    im.tasksDirty = false;
  }
  owner->_routineCount = 0;
}

void World::ResumeRoutines(detail::WaitKind phase) {
  auto& im = *_impl;
  auto& clock = detail::Clock();
  ++im.taskWalkDepth;
  const size_t n = im.tasks.size();  // routines started now wait for their own wait
  for (size_t i = 0; i < n; ++i) {
    detail::RoutineTask* t = im.tasks[i];
    if (!t->live || t->running) continue;
    if (!t->owner) {
      // Its owner went without stopping it (a template's component, say): never resume
      // a frame whose `this` is gone.
      StopRoutine(t, t->generation);
      continue;
    }
    bool ready = false;
    using K = detail::WaitKind;
    switch (t->kind) {
      case K::ScaledTime: ready = phase == K::None && clock.time >= t->wake - 1e-9; break;
      case K::RealTime: ready = phase == K::None && clock.unscaledTime >= t->wake - 1e-9; break;
      case K::Frame: ready = phase == K::None && static_cast<double>(clock.frameCount) > t->wake; break;
      case K::Until: ready = phase == K::None && t->pred(); break;
      case K::While: ready = phase == K::None && !t->pred(); break;
      case K::EndOfFrame: ready = phase == K::EndOfFrame; break;
      case K::FixedStep: ready = phase == K::FixedStep; break;
      case K::None: break;
    }
    if (!ready) continue;
    uint32_t gen = t->generation;
    Step(t);
    if (t->generation == gen && t->live && (t->root.done() || t->stopRequested)) {
      t->running = false;
      StopRoutine(t, gen);
    }
  }
  --im.taskWalkDepth;
  if (im.taskWalkDepth == 0 && im.tasksDirty) {
    std::erase_if(im.tasks, [](detail::RoutineTask* x) { return !x->live; });
    im.tasksDirty = false;
  }
}

}  // namespace engine
