/*
 * Runs one particle effect on the CPU. Play arms the emission state; Simulate then ages and moves
 * the living, walks the cycle clock to turn rate and bursts into EmitOne calls, and tells the
 * ParticleWorld when a played effect has run dry. _time, _emitDebt and _burstCycles carry emission
 * from one step to the next, and _rng carries the random stream. Stopping leaves _playing set, so
 * a further Simulate is needed before the effect counts as finished.
 */
#include "ParticleRandom.h"
#include "ShapeSampler.h"

#include <engine/core/Random.h>
#include <engine/core/Time.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleWorld.h>

#include <algorithm>
#include <cmath>

using engine::ParticleSystem;
ENGINE_REGISTER_COMPONENT(ParticleSystem)

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// A looping cycle shorter than this would spin the wrap-around loop for nothing.
constexpr float kMinDuration = 0.05f;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Null when there is no current world, so OnDisabled and Simulate can skip the call.
ParticleWorld* ExistingWorld() {
  return World::Current() ? World::Current()->FindExtension<ParticleWorld>() : nullptr;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Fields(FieldVisitor& f) { _settings.Fields(f); }

void ParticleSystem::OnCreated() {
  _burstCycles.reserve(_settings.bursts.size());
  // Full size from the start: a pooled burst's first play in the middle of a run takes no heap.
  _particles.reserve(static_cast<size_t>(std::max(_settings.maxParticles, 0)));
}

void ParticleSystem::OnEnabled() {
  ParticleWorld::Get().Add(this);
  // Children are left out because each enabled system makes this choice for itself; one still
  // playing carries on where it was.
  if (_settings.playOnAwake && !_playing) Play(false);
}

void ParticleSystem::OnDisabled() {
  if (ParticleWorld* w = ExistingWorld()) w->Remove(this);
}

// Calls fn on this system first, then on the descendants' systems, whether or not they are active.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& fn) {
  fn(*this);
  if (!withChildren) return;
  // Depth-first over the hierarchy, every particle system of every descendant.
  auto walk = [&](auto& self, Transform* t) -> void {
    for (int i = 0; i < t->childCount(); ++i) {
      Transform* c = t->GetChild(i);
      GameObject* go = c->gameObject();
      for (size_t k = 0; k < go->componentCount(); ++k)
        if (auto* ps = dynamic_cast<ParticleSystem*>(go->componentAt(k))) fn(*ps);
      self(self, c);
    }
  };
  walk(walk, transform());
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    if (s._paused) {
      s._paused = false;
      // Resuming keeps the clock, emission debt and burst counts, so the cycle continues where it
      // paused.
      return;
    }
    if (s._emitting) return;
    if (s._settings.randomSeed != 0) {
      // A fixed seed plays the same effect every time.
      s._rng = ParticleRandom::Mix(s._settings.randomSeed);
      s._seeded = true;
    }
    s._playing = true;
    s._emitting = true;
    // A negative clock is the start delay: a delay of 2 starts at -2, and Simulate emits nothing
    // until it passes 0.
    s._time = -std::max(s._settings.startDelay, 0.0f);
    s._emitDebt = 0.0f;
    s._burstCycles.assign(s._settings.bursts.size(), 0);
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
    s._emitting = false;
    // A paused system would skip Simulate, so its survivors could not age and it would never
    // finish.
    s._paused = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) s._particles.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    if (s._playing) s._paused = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

float ParticleSystem::Random01() {
  if (!_seeded) {
    // Mixing in the instance id gives systems different streams under one world seed; Mix does not
    // return 0, a state the generator could not leave.
    _rng = ParticleRandom::Mix(Random::seed() ^ (GetInstanceID() * 0x9E3779B97F4A7C15ull));
    _seeded = true;
  }
  return ParticleRandom(_rng).Next01();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  const Matrix4x4& toWorld = transform()->localToWorldMatrix();
  Quaternion rotation = transform()->rotation();
  bool world = _settings.simulationSpace == ParticleSpace::World;
  for (int i = 0; i < count; ++i) EmitOne(world ? &toWorld : nullptr, rotation);
}

void ParticleSystem::EmitOne(const Matrix4x4* toWorld, const Quaternion& rotation) {
  const ParticleSettings& s = _settings;
  int max = std::max(s.maxParticles, 0);
  // Births beyond the cap are dropped, not postponed: Simulate has already taken them off
  // _emitDebt.
  if (static_cast<int>(_particles.size()) >= max) return;
  // The pool grows to its full size once, never while particles come and go.
  if (static_cast<int>(_particles.capacity()) < max) _particles.reserve(max);
  Random01();  // seeds the stream on first use
  ParticleRandom r(_rng);
  Particle p;
  Vector3 position, direction;
  SampleShape(s.shape, r, position, direction);
  // The order of these draws is part of what a fixed seed reproduces; moving or adding one changes
  // the look of seeded effects.
  float speed = s.startSpeed.Pick(r.Next01());
  p.lifetime = s.startLifetime.Pick(r.Next01());
  if (p.lifetime <= 0.0f) return;
  if (toWorld) {
    p.position = toWorld->MultiplyPoint(position);
    // Only the rotation is applied, so the emitter's scale does not alter the speed.
    p.velocity = rotation * direction * speed;
  } else {
    p.position = position;
    p.velocity = direction * speed;
  }
  p.startSize = s.startSize.Pick(r.Next01());
  p.rotation = s.startRotation.Pick(r.Next01());
  p.angularVelocity = s.rotationSpeed.Pick(r.Next01());
  p.startColor = s.startColor.Pick(r.Next01());
  p.size = p.startSize * EvaluateCurve(s.sizeOverLifetime, 0.0f);
  p.color = Multiply(p.startColor, EvaluateGradient(s.colorOverLifetime, 0.0f));
  _particles.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to) {
  const auto& bursts = _settings.bursts;
  // Bursts may be added or removed while playing; the counters then restart, and the loop below
  // skips moments already past.
  if (_burstCycles.size() != bursts.size()) _burstCycles.assign(bursts.size(), 0);
  bool world = _settings.simulationSpace == ParticleSpace::World;
  const Matrix4x4* toWorld = world ? &transform()->localToWorldMatrix() : nullptr;
  Quaternion rotation = transform()->rotation();
  for (size_t b = 0; b < bursts.size(); ++b) {
    const ParticleBurst& burst = bursts[b];
    int cycles = std::max(burst.cycles, 1);
    while (_burstCycles[b] < cycles) {
      float at = burst.time + _burstCycles[b] * std::max(burst.interval, 0.0f);
      // The window includes from but not to, so a burst at 0.2 waits out the step 0.1 to 0.2 and
      // fires in the next. The small slack keeps rounding from losing it.
      if (at >= to || at < from - 1e-6f) {
        if (at < from - 1e-6f) {
          ++_burstCycles[b];  // its moment passed in a window already simulated
          continue;
        }
        break;
      }
      for (int i = 0; i < burst.count; ++i) EmitOne(toWorld, rotation);
      ++_burstCycles[b];
    }
  }
}

void ParticleSystem::Simulate(float dt) {
  bool wasPlaying = _playing;
  if (_paused || dt <= 0.0f) return;
  const ParticleSettings& s = _settings;
  dt *= std::max(s.simulationSpeed, 0.0f);

  // The living first, so that newborns start this frame at their birth place and age 0.
  Vector3 gravity = Vector3::down() * (kGravity * s.gravityModifier);
  // Gravity points down in the world, so for local particles it is turned into the emitter's
  // frame.
  if (s.simulationSpace == ParticleSpace::Local && s.gravityModifier != 0.0f)
    gravity = transform()->InverseTransformDirection(gravity);
  // Without keys the size and colour set at birth still hold, so evaluating them again is skipped.
  bool sized = !s.sizeOverLifetime.empty(), coloured = !s.colorOverLifetime.empty();
  for (size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one is still stepped this
      // frame. Removal is cheap but does not keep birth order.
      p = _particles.back();
      _particles.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    float t = p.age / p.lifetime;
    if (sized) p.size = p.startSize * EvaluateCurve(s.sizeOverLifetime, t);
    if (coloured) p.color = Multiply(p.startColor, EvaluateGradient(s.colorOverLifetime, t));
    ++i;
  }

  if (_emitting) {
    float duration = std::max(s.duration, kMinDuration);
    float previous = _time;
    _time += dt;
    // One pass per cycle touched by this step. With a duration of 5, going from 4.9 to 5.2 emits
    // for 4.9 to 5, wraps the clock to 0.2, then emits for 0 to 0.2.
    while (_time > 0.0f) {
      float from = std::max(previous, 0.0f), to = std::min(_time, duration);
      if (to > from) {
        // The fraction is carried over: at 10 per second and steps of 0.016 the debt grows by
        // 0.16, reaches 1.12 on the seventh step, emits one and keeps 0.12.
        _emitDebt += std::max(s.rateOverTime, 0.0f) * (to - from);
        int n = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(n);
        Emit(n);
      }
      EmitBursts(from, to);
      if (_time < duration) break;
      if (!s.looping) {
        _emitting = false;
        _time = duration;
        break;
      }
      _time -= duration;
      previous = 0.0f;
      // The new cycle fires its bursts afresh.
      std::fill(_burstCycles.begin(), _burstCycles.end(), 0);
    }
  }

  if (wasPlaying && !_emitting && _particles.empty()) {
    _playing = false;
    // Kept last, as the stop action may disable or destroy the object.
    if (ParticleWorld* w = ExistingWorld()) w->Finished(this);
  }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (_settings.simulationSpace == ParticleSpace::World) return p.position;
  // Uses the transform as it is now, so local particles follow a moving emitter.
  return transform()->localToWorldMatrix().MultiplyPoint(p.position);
}

}  // namespace engine
