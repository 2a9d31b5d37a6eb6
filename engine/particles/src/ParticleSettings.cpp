/*
 * Describes the particle settings to a FieldVisitor by chaining one call per field, each pairing a
 * name with its member.
 */
#include <engine/particles/ParticleSettings.h>

namespace engine {

void ParticleShape::Fields(FieldVisitor& f) {
  f("type", type)("radius", radius)("angle", angle)("boxSize", boxSize)("radiusThickness", radiusThickness)(
      "randomizeDirection", randomizeDirection);
}

void ParticleBurst::Fields(FieldVisitor& f) { f("time", time)("count", count)("cycles", cycles)("interval", interval); }

// ParticleSystem::Fields forwards here, so these are the component's own field names. They are
// separate from the member names: renaming a member leaves its string alone, and a new setting
// stays unknown to visitors until it is added to this chain.
void ParticleSettings::Fields(FieldVisitor& f) {
  f("_duration", duration)("_looping", looping)("_startDelay", startDelay)("_playOnAwake", playOnAwake)(
      "_stopAction", stopAction)("_startLifetime", startLifetime)("_startSpeed", startSpeed)("_startSize", startSize)(
      "_startRotation", startRotation)("_startColor", startColor)("_gravityModifier", gravityModifier)(
      "_rotationSpeed", rotationSpeed)("_sizeOverLifetime", sizeOverLifetime)("_colorOverLifetime", colorOverLifetime)(
      "_simulationSpace", simulationSpace)("_simulationSpeed", simulationSpeed)("_useUnscaledTime", useUnscaledTime)(
      "_maxParticles", maxParticles)("_randomSeed", randomSeed)("_rateOverTime", rateOverTime)("_bursts", bursts)(
      "_shape", shape)("_texture", texture)("_blend", blend);
}

}  // namespace engine
