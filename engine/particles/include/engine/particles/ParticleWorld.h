#pragma once
// The world's particle effects: simulates every enabled system after the every-frame and
// after-every-frame callbacks (so emitters have moved), and draws them after the 3D pass
// with the main camera when a renderer is attached.
#include <engine/core/World.h>
#include <engine/particles/fwd.h>
#include <engine/render/fwd.h>

#include <memory>
#include <vector>

namespace engine {

class ParticleWorld final : public WorldExtension {
 public:
  ParticleWorld();
  ~ParticleWorld() override;
  /// The current world's.
  static ParticleWorld& Get();

  /// Simulates every enabled system by its own time; the frame hook calls it.
  void Simulate();
  /// Draws every system into `batch` with a camera's matrices (the render hook does this with the main camera).
  void Draw(QuadBatch& batch, const Matrix4x4& view, const Matrix4x4& projection);

  int systemCount() const { return static_cast<int>(_systems.size()); }
  /// Live particles over every enabled system.
  int particleCount() const;
  /// Billboards drawn by the last Draw.
  int drawnLastFrame() const { return _drawn; }

  // Used by ParticleSystem.
  void Add(ParticleSystem* system);
  void Remove(ParticleSystem* system);
  /// Runs the system's stop action (after the simulation pass when called during it).
  void Finished(ParticleSystem* system);

 private:
  void Render();
  void RunStopAction(ParticleSystem* system);
  const Texture* TextureFor(ParticleSystem& system);

  struct Impl;
  std::unique_ptr<Impl> _impl;
  std::vector<ParticleSystem*> _systems;
  std::vector<ParticleSystem*> _finished;  // stop actions waiting for the pass to end
  bool _simulating = false;
  int _drawn = 0;
};

}  // namespace engine
