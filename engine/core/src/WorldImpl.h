#pragma once
// Private state of the World, shared by the runtime's source files.
#include <engine/core/Routine.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {

/// Fills this thread's routine frame pool with a few frames of each common size (once).
void WarmRoutineFrames();

struct RoutineTask {
  Ref<Component> owner;
  Component* ownerRaw = nullptr;
  Routine::Handle root;
  Routine::Handle current;
  WaitKind kind = WaitKind::None;
  double wake = 0;           // time for time waits, frame number for frame waits
  std::function<bool()> pred;
  uint32_t generation = 1;
  bool live = false;
  bool running = false;
  bool stopRequested = false;
};

struct TimeState {
  float deltaTime = 0, unscaledDeltaTime = 0;
  double time = 0, unscaledTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  long long frameCount = 0;
  int targetFrameRate = 60;
  float maximumDeltaTime = 1.0f / 3.0f;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};
TimeState& Clock();

}  // namespace detail

enum ListKind { kFrameList = 0, kLateList = 1, kFixedList = 2 };

struct Hook {
  int id;
  int order;
  std::function<void()> fn;
};

/// Reusable vectors for tree walks, which may nest (a callback destroying or
/// activating objects), so steady-state frames allocate nothing.
template <class T>
class ScratchPool {
 public:
  std::vector<T> Take() {
    if (_free.empty()) return {};
    std::vector<T> v = std::move(_free.back());
    _free.pop_back();
    return v;
  }
  void Give(std::vector<T>&& v) {
    v.clear();
    _free.push_back(std::move(v));
  }

 private:
  std::vector<std::vector<T>> _free;
};

struct World::Impl {
  std::vector<Transform*> moved;  // watched transforms changed since the last clear

  ScratchPool<GameObject*> objectScratch;
  ScratchPool<Ref<GameObject>> objectRefScratch;
  ScratchPool<Ref<Component>> componentRefScratch;
  ScratchPool<Ref<Object>> destroyScratch;
  std::vector<Component*> lists[3];
  bool listDirty[3] = {false, false, false};
  int listWalkDepth[3] = {0, 0, 0};
  std::vector<Ref<Component>> pendingStart;  // refs: one may be destroyed before its turn
  std::vector<Ref<Component>> startScratch;  // the last run's list, emptied, kept for its room
  std::vector<Hook> hooks[static_cast<int>(FramePhase::Count)];
  int nextHookId = 1;
  int hookWalkDepth = 0;            // hooks added while hooks run wait for the walk to end
  std::vector<std::pair<int, Hook>> pendingHooks;

  std::vector<detail::RoutineTask*> tasks;      // live tasks in start order
  std::vector<detail::RoutineTask*> freeTasks;  // recycled
  std::vector<std::unique_ptr<detail::RoutineTask>> taskStore;
  bool tasksDirty = false;
  int taskWalkDepth = 0;

  std::vector<Ref<Object>> destroyQueue;

  // Walks that hold raw pointers into the scenes while callbacks run. While one runs,
  // whatever would free what they hold (an immediate destroy, an immediate scene load)
  // is refused. `walking` names the objects being destroyed at once, innermost last.
  int componentWalkDepth = 0;  // ForEachComponent
  std::vector<GameObject*> walking;
};

/// Names an object being destroyed at once for the length of its walk.
class WalkingScope {
 public:
  WalkingScope(std::vector<GameObject*>& walking, GameObject* go) : _walking(walking) { _walking.push_back(go); }
  ~WalkingScope() { _walking.pop_back(); }
  WalkingScope(const WalkingScope&) = delete;
  WalkingScope& operator=(const WalkingScope&) = delete;

 private:
  std::vector<GameObject*>& _walking;
};

namespace detail {
/// The refusal for making or moving `what` under an object being destroyed.
inline std::string NotUnderMessage(const GameObject* dying, std::string_view what,
                                   std::string_view outcome = "is made at the scene's root instead") {
  return "'" + dying->path() + "' is being destroyed: '" + std::string(what) + "' can't be put under it and " +
         std::string(outcome) + ".";
}
}  // namespace detail

/// Counts a walk for its whole length, however it ends.
class WalkScope {
 public:
  explicit WalkScope(int& depth) : _depth(depth) { ++_depth; }
  ~WalkScope() { --_depth; }
  WalkScope(const WalkScope&) = delete;
  WalkScope& operator=(const WalkScope&) = delete;

 private:
  int& _depth;
};

}  // namespace engine
