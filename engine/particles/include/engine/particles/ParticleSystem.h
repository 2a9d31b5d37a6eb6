#pragma once
// A CPU particle effect: emits by rate and bursts from a shape, moves its particles under
// gravity, shapes their size and colour over their life, and is drawn as camera-facing
// quads after the 3D pass. Particles live in a pool sized to maxParticles: once an effect
// has played, neither emitting nor simulating allocates.
//
// States: Play starts a cycle (after the start delay); a non-looping system stops emitting
// at the end of its duration; Stop stops emitting (the particles live out their lives). It
// has finished when it emits no more and its last particle died: then the stop action runs.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/particles/Particle.h>
#include <engine/particles/ParticleSettings.h>

#include <cstdint>
#include <vector>

namespace engine {

class Texture;

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem final : public Component {
  ENGINE_TYPE(ParticleSystem)
 public:
  ParticleSystem();
  ~ParticleSystem() override;
  void Fields(FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// The effect's make-up; changes apply from the next frame (a new maxParticles at the next emission).
  ParticleSettings& settings() { return _settings; }
  const ParticleSettings& settings() const { return _settings; }

  /// Starts a cycle, or resumes a paused system; does nothing while it already emits.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  /// Removes every live particle.
  void Clear(bool withChildren = true);
  /// Emits `count` particles now, playing or not.
  void Emit(int count);
  /// Advances the system by `dt` seconds (the frame does this with its own time).
  void Simulate(float dt);

  /// From Play until it has finished (emitting, or particles still alive).
  bool isPlaying() const { return _playing && !_paused; }
  bool isPaused() const { return _paused; }
  bool isEmitting() const { return _emitting; }
  /// Emitting or with live particles.
  bool isAlive() const { return _emitting || !_particles.empty(); }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  /// Seconds into the current cycle (negative during the start delay).
  float time() const { return _time; }

  /// The live particles (interface particle drawers read them; see Particle for the space).
  const std::vector<Particle>& particles() const { return _particles; }
  /// Where a particle is in the world now.
  Vector3 WorldPosition(const Particle& p) const;
  /// Off: the world pass leaves this system to another drawer (an interface canvas).
  bool renderInWorld() const { return _renderInWorld; }
  void SetRenderInWorld(bool on) { _renderInWorld = on; }

 private:
  friend class ParticleWorld;
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& fn);
  void EmitOne(const Matrix4x4* toWorld, const Quaternion& rotation);
  void EmitBursts(float from, float to);
  float Random01();

  ParticleSettings _settings;
  std::vector<Particle> _particles;
  std::vector<int> _burstCycles;  // cycles fired this cycle, per burst
  bool _playing = false;
  bool _emitting = false;
  bool _paused = false;
  bool _renderInWorld = true;
  bool _seeded = false;
  float _time = 0.0f;
  float _emitDebt = 0.0f;
  uint64_t _rng = 0;
  int _slot = -1;  // index in the world's list while enabled
  const Texture* _texture = nullptr;
  bool _textureResolved = false;
};

}  // namespace engine
