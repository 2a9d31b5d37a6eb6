#pragma once
// Forward declarations so that headers above the particle layer stay light.

namespace engine {

struct Particle;
struct ParticleSettings;
struct ParticleShape;
struct ParticleBurst;
class ParticleSystem;
class ParticleWorld;

}  // namespace engine
