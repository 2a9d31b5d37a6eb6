#pragma once
// What a pass is lit by and drawn against: the level's style sets these.
#include <engine/math/Vector.h>

namespace engine {

enum class SkyMode {
  Color,     ///< Clear to `skyTop`.
  Gradient,  ///< Vertical gradient from `skyBottom` at the bottom edge to `skyTop` at the top.
  None,      ///< Keep the colour buffer (a second camera over the first); depth is still cleared.
};

struct DirectionalLight {
  /// The way the light travels (world space; need not be normalised). Default: from above, behind-left.
  Vector3 direction{0.3f, -1.0f, 0.5f};
  Color color = Color::white();
  float intensity = 1.0f;
};

struct LinearFog {
  bool enabled = false;
  Color color = Color::white();
  float start = 30.0f;  ///< Metres from the camera where fog begins.
  float end = 120.0f;   ///< Metres where only fog remains.
};

struct RenderEnvironment {
  SkyMode sky = SkyMode::Color;
  Color skyTop = Color::Hex(0x7ec8f0);
  Color skyBottom = Color::Hex(0xdff2fb);
  Color ambient{0.45f, 0.45f, 0.5f, 1.0f};
  DirectionalLight light;
  LinearFog fog;
};

}  // namespace engine
