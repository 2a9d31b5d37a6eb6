#pragma once
// One live particle. Positions and velocities are in the system's simulation space: the
// emitter's local frame for ParticleSpace::Local, the world for ParticleSpace::World.
#include <engine/math/Vector.h>

namespace engine {

struct Particle {
  Vector3 position;
  Vector3 velocity;  ///< Metres per second.
  float startSize = 1.0f;
  float size = 1.0f;  ///< Metres, this frame (start size times the size curve).
  Color startColor = Color::white();
  Color color = Color::white();  ///< This frame (start colour times the gradient).
  float rotation = 0.0f;         ///< Degrees about the view axis.
  float angularVelocity = 0.0f;  ///< Degrees per second.
  float age = 0.0f;              ///< Seconds since birth.
  float lifetime = 1.0f;         ///< Seconds it lives in all.
  float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

}  // namespace engine
