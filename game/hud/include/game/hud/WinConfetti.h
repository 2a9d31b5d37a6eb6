#pragma once
// Confetti for a win: the particle effects drawn in the interface by the UIParticles on
// this object go off one after another, in random order, 0.5 to 1 s apart. Each plays
// once in the component's life.
#include <engine/core/Component.h>
#include <engine/core/Routine.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/FlowContracts.h>

#include <vector>

namespace engine {
class ParticleSystem;
class UIParticles;
}

namespace game {

class WinConfetti final : public engine::Component, public IWinConfetti {
  ENGINE_TYPE(WinConfetti)

 public:
  static constexpr float MinGap = 0.5f;
  static constexpr float MaxGap = 1.0f;

  /// Starts PlayEffect.
  void PlayConfettiEffect(float startDelay);
  void Play(float delay) override { PlayConfettiEffect(delay); }
  /// Waits `startDelay` seconds, then plays what is left, one effect at a time.
  engine::Routine PlayEffect(float startDelay);
  /// Effects not yet played.
  int remaining() const { return static_cast<int>(_childParticles.size()); }

  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  engine::Ref<engine::UIParticles> _renderer;
  std::vector<engine::Ref<engine::ParticleSystem>> _childParticles;
};

}  // namespace game
