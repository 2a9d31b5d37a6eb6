#pragma once
// The scene's one directional light, shining along its object's +Z. When several are
// enabled the most recently enabled one lights the scene.
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

namespace engine {

class Light final : public Component {
  ENGINE_TYPE(Light)
 public:
  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  Color color() const { return _color; }
  void SetColor(Color c) { _color = c; }
  /// Multiplies the colour; 1 is full sun.
  float intensity() const { return _intensity; }
  void SetIntensity(float i) { _intensity = i; }
  /// Light on the faces turned away from the sun (unless a RenderSettings gives its own).
  Color ambient() const { return _ambient; }
  void SetAmbient(Color c) { _ambient = c; }
  /// The way the light travels, in world space.
  Vector3 direction() const;

 private:
  Color _color = Color::white();
  float _intensity = 1.0f;
  Color _ambient{0.45f, 0.45f, 0.5f, 1.0f};
};

}  // namespace engine
