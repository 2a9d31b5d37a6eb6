#pragma once
// Birth places and directions of particles for each emitter shape.
#include "ParticleRandom.h"

#include <engine/particles/fwd.h>

namespace engine {

/// A point of `shape` and the unit direction a particle born there sets off in (emitter's local frame).
void SampleShape(const ParticleShape& shape, ParticleRandom& random, Vector3& position, Vector3& direction);

}  // namespace engine
