#pragma once
// Per-world list of the enabled animators, stepped by one frame hook in FramePhase::Animators.
// Animators join it themselves when enabled; game code does not need it.
#include <engine/core/World.h>

#include <vector>

namespace engine {

class Animator;

class AnimatorSystem final : public WorldExtension {
 public:
  /// Registers the frame hook with the current world (made through World::Extension).
  AnimatorSystem();

  void Add(Animator* animator);
  void Remove(Animator* animator);
  /// Animators enabled now.
  int count() const { return _count; }
  /// Steps every enabled animator once, in the order they were enabled.
  void UpdateAll();

 private:
  void Compact();

  std::vector<Animator*> _animators;  ///< null where one left, until the next compaction
  int _count = 0;
  int _walkDepth = 0;
  bool _holes = false;
};

}  // namespace engine
