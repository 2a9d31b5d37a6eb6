#pragma once
// Everything an effect is made of, in one record: the editor fields of a ParticleSystem.
// A default record is a looping 5 s cone emitting 10 white 1 m particles a second at 5 m/s.
#include <engine/particles/ParticleCurves.h>

#include <string>
#include <vector>

namespace engine {

enum class ParticleSpace {
  Local,  ///< Particles move with the emitter (a trail glued to a moving object is World).
  World,  ///< Particles stay where they were born when the emitter moves.
};

enum class ParticleStopAction {
  None,
  Disable,  ///< Deactivates the object once the effect has finished.
  Destroy,  ///< Destroys the object once the effect has finished (spawned one-off effects).
};

enum class ParticleShapeType { None, Sphere, Hemisphere, Cone, Box };

enum class ParticleBlend { Alpha, Additive };

/// Where particles are born and which way they set off, in the emitter's local frame.
struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  /// Metres: the sphere's radius, or the cone's base radius (0: a point).
  float radius = 1.0f;
  /// Degrees between the cone's axis (+Z) and its edge.
  float angle = 25.0f;
  /// Metres, the box's full size, centred on the emitter.
  Vector3 boxSize = Vector3::one();
  /// Share of the radius that emits, from the rim inwards: 0 = the surface only, 1 = the whole volume.
  float radiusThickness = 1.0f;
  /// 0 keeps the shape's directions, 1 sends every particle a random way.
  float randomizeDirection = 0.0f;
  void Fields(FieldVisitor& f);
};

/// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
  float time = 0.0f;
  int count = 30;
  int cycles = 1;
  float interval = 0.01f;
  void Fields(FieldVisitor& f);
};

struct ParticleSettings {
  // One cycle.
  float duration = 5.0f;  ///< Seconds of emission per cycle.
  bool looping = true;
  float startDelay = 0.0f;  ///< Seconds between Play and the first emission.
  bool playOnAwake = true;
  ParticleStopAction stopAction = ParticleStopAction::None;
  // Each particle, at birth.
  MinMaxFloat startLifetime{5.0f};  ///< Seconds.
  MinMaxFloat startSpeed{5.0f};     ///< Metres per second along the shape's direction.
  MinMaxFloat startSize{1.0f};      ///< Metres.
  MinMaxFloat startRotation{0.0f};  ///< Degrees about the view axis.
  MinMaxColor startColor;
  // Over its life.
  float gravityModifier = 0.0f;         ///< Times 9.81 m/s² downwards.
  MinMaxFloat rotationSpeed{0.0f};      ///< Degrees per second.
  std::vector<CurveKey> sizeOverLifetime;      ///< Multiplies the start size; none = 1.
  std::vector<GradientKey> colorOverLifetime;  ///< Multiplies the start colour; none = white.
  // The system.
  ParticleSpace simulationSpace = ParticleSpace::Local;
  float simulationSpeed = 1.0f;
  bool useUnscaledTime = false;  ///< Interface effects that play while the game is frozen.
  int maxParticles = 1000;
  /// 0: a seed drawn from the world's seed and the system, so runs repeat under a fixed seed.
  unsigned randomSeed = 0;
  // Emission.
  float rateOverTime = 10.0f;  ///< Particles per second.
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;
  // Drawing.
  std::string texture;  ///< A content image ("textures/spark.png"); empty: a soft round dot.
  ParticleBlend blend = ParticleBlend::Alpha;

  void Fields(FieldVisitor& f);
};

}  // namespace engine
