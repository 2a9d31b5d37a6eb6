#pragma once
// The small value shapes of particle settings: a constant or a random pick between two, and
// few-key curves and gradients over a particle's life (time 0 = born, 1 = dies).
#include <engine/core/Fields.h>
#include <engine/math/Vector.h>

#include <vector>

namespace engine {

/// A value picked once per particle, uniformly between min and max (equal: a constant).
struct MinMaxFloat {
  float min = 0.0f;
  float max = 0.0f;
  MinMaxFloat() = default;
  MinMaxFloat(float constant) : min(constant), max(constant) {}
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  /// `t` in 0..1 chooses between the two.
  float Pick(float t) const { return min + (max - min) * t; }
  void Fields(FieldVisitor& f) { f("min", min)("max", max); }
};

/// A colour picked once per particle between two, channel by channel along one `t`.
struct MinMaxColor {
  Color min = Color::white();
  Color max = Color::white();
  MinMaxColor() = default;
  MinMaxColor(Color constant) : min(constant), max(constant) {}
  MinMaxColor(Color a, Color b) : min(a), max(b) {}
  Color Pick(float t) const { return Color::Lerp(min, max, t); }
  void Fields(FieldVisitor& f) { f("min", min)("max", max); }
};

struct CurveKey {
  float time = 0.0f;
  float value = 1.0f;
  void Fields(FieldVisitor& f) { f("time", time)("value", value); }
};

struct GradientKey {
  float time = 0.0f;
  Color color = Color::white();
  void Fields(FieldVisitor& f) { f("time", time)("color", color); }
};

/// Linear between keys sorted by time, flat beyond the ends; 1 with no keys.
float EvaluateCurve(const std::vector<CurveKey>& keys, float t);
/// The same for colours; white with no keys.
Color EvaluateGradient(const std::vector<GradientKey>& keys, float t);

}  // namespace engine
