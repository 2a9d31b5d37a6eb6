#include "ShapeSampler.h"

#include <engine/particles/ParticleSettings.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// A radius fraction whose points fill the band between (1 - thickness) and 1 evenly for
// a shape of `dims` dimensions (area: 2, volume: 3).
float BandRadius(ParticleRandom& r, float thickness, int dims) {
  float inner = 1.0f - std::clamp(thickness, 0.0f, 1.0f);
  float lo = std::pow(inner, static_cast<float>(dims));
  return std::pow(lo + (1.0f - lo) * r.Next01(), 1.0f / dims);
}

}  // namespace

void SampleShape(const ParticleShape& s, ParticleRandom& r, Vector3& position, Vector3& direction) {
  switch (s.type) {
    case ParticleShapeType::None:
      position = Vector3::zero();
      direction = Vector3::forward();
      break;
    case ParticleShapeType::Sphere:
    case ParticleShapeType::Hemisphere: {
      direction = r.OnUnitSphere();
      if (s.type == ParticleShapeType::Hemisphere) direction.z = std::fabs(direction.z);
      position = direction * (s.radius * BandRadius(r, s.radiusThickness, 3));
      break;
    }
    case ParticleShapeType::Cone: {
      float azimuth = r.Range(0.0f, 6.2831853f);
      Vector3 radial{std::cos(azimuth), std::sin(azimuth), 0.0f};
      float angle = std::clamp(s.angle, 0.0f, 90.0f) * kDegToRad;
      float spread;
      if (s.radius > 1e-4f) {
        // Each particle leans out as far as its place on the base: the edge at the full angle.
        float u = BandRadius(r, s.radiusThickness, 2);
        position = radial * (s.radius * u);
        spread = angle * u;
      } else {
        position = Vector3::zero();
        spread = angle * std::sqrt(r.Next01());
      }
      direction = radial * std::sin(spread) + Vector3::forward() * std::cos(spread);
      break;
    }
    case ParticleShapeType::Box:
      position = {r.Range(-0.5f, 0.5f) * s.boxSize.x, r.Range(-0.5f, 0.5f) * s.boxSize.y,
                  r.Range(-0.5f, 0.5f) * s.boxSize.z};
      direction = Vector3::forward();
      break;
  }
  if (s.randomizeDirection > 0.0f) {
    Vector3 d = Vector3::LerpUnclamped(direction, r.OnUnitSphere(), std::min(s.randomizeDirection, 1.0f));
    direction = d.sqrMagnitude() > 1e-8f ? d.normalized() : Vector3::forward();
  }
}

}  // namespace engine
