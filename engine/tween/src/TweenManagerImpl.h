#pragma once
// The pool and the timeline logic behind TweenManager and the handles.
#include "TweenSlot.h"

#include <memory>
#include <vector>

namespace engine {

struct TweenManager::Impl {
  using Slot = tween_detail::Slot;

  // Slots live in fixed chunks so references stay valid while callbacks create tweens.
  static constexpr uint32_t kChunk = 128;
  // Items a sequence slot holds before its list grows: our sequences are short.
  static constexpr size_t kSequenceItems = 8;
  std::vector<std::unique_ptr<Slot[]>> chunks;
  std::vector<uint32_t> freeSlots;
  // Free slots whose timeline storage is already grown, handed to new sequences first.
  std::vector<uint32_t> freeTimelines;
  std::vector<uint32_t> roots;  // top-level tweens in creation order, swept in Update
  uint32_t slotCount = 0;
  uint32_t rng = 0x2545F491u;
  bool updating = false;

  // The top-level tween being driven and its stamp when we began.
  uint32_t ctxRoot = tween_detail::kNone;
  uint32_t ctxStamp = 0;
  int silent = 0;  // > 0 while seeking: no callbacks fire

  Slot& At(uint32_t i) { return chunks[i / kChunk][i % kChunk]; }
  const Slot& At(uint32_t i) const { return chunks[i / kChunk][i % kChunk]; }
  /// The live slot a handle names, or null.
  Slot* Resolve(uint32_t index, uint32_t generation);
  uint32_t Allocate(bool sequence);
  void Grow();
  /// Moves free slots over to the timelines until `count` are ready.
  void PrepareTimelines(uint32_t count);
  uint32_t NextSeed();

  // Runs `fn` with `root` as the tween being driven, restoring the previous one after.
  template <class Fn>
  void Drive(uint32_t root, Fn&& fn) {
    uint32_t savedRoot = ctxRoot, savedStamp = ctxStamp;
    ctxRoot = root;
    ctxStamp = At(root).stamp;
    fn();
    ctxRoot = savedRoot;
    ctxStamp = savedStamp;
  }
  /// True once the driven tween was killed or taken over from inside a callback.
  bool Interrupted() const;
  bool Fire(TweenCallback& callback);
  bool TargetAlive(Slot& s);

  // Timeline (TweenTimeline.cpp). Each returns false when the update must stop.
  bool Start(uint32_t i);
  bool Forward(uint32_t i, float seconds);
  bool Seek(uint32_t i, float position);
  bool Rewind(uint32_t i);
  bool RewindChildren(uint32_t i);
  bool Render(uint32_t i);
  bool MoveChildren(uint32_t i, float time);
  bool BeginLoop(uint32_t i);

  // Control of top-level tweens (TweenManager.cpp).
  void Advance(uint32_t i, float dt);
  void Complete(uint32_t i);
  void Kill(uint32_t i, bool silent);
  void KillWithCompletion(uint32_t i, bool complete);
  void Release(uint32_t i);
  void Sweep();
};

}  // namespace engine
