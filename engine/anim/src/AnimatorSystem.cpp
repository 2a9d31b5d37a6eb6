#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorSystem.h>

namespace engine {

AnimatorSystem::AnimatorSystem() {
  _animators.reserve(256);
  World::Current()->AddHook(FramePhase::Animators, [this] { UpdateAll(); });
}

void AnimatorSystem::Add(Animator* animator) {
  if (animator->_system) return;
  animator->_system = this;
  animator->_systemIndex = static_cast<int>(_animators.size());
  _animators.push_back(animator);
  ++_count;
}

void AnimatorSystem::Remove(Animator* animator) {
  if (animator->_system != this) return;
  // A hole keeps the others in enable order and the walk in progress valid.
  _animators[static_cast<size_t>(animator->_systemIndex)] = nullptr;
  animator->_system = nullptr;
  animator->_systemIndex = -1;
  _holes = true;
  --_count;
}

void AnimatorSystem::UpdateAll() {
  ++_walkDepth;
  // Animators enabled by an animation event during the walk start next frame.
  const size_t n = _animators.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = _animators[i]) a->Step();
  if (--_walkDepth == 0 && _holes) Compact();
}

void AnimatorSystem::Compact() {
  size_t w = 0;
  for (Animator* a : _animators) {
    if (!a) continue;
    a->_systemIndex = static_cast<int>(w);
    _animators[w++] = a;
  }
  _animators.resize(w);
  _holes = false;
}

}  // namespace engine
