#pragma once
// Fog and ambient light of the scene; a level's style sets the fog colour here. When
// several are enabled the most recently enabled one applies. Its ambient wins over the light's.
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

namespace engine {

class RenderSettings final : public Component {
  ENGINE_TYPE(RenderSettings)
 public:
  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  bool fog() const { return _fog; }
  void SetFog(bool on) { _fog = on; }
  Color fogColor() const { return _fogColor; }
  void SetFogColor(Color c) { _fogColor = c; }
  /// Metres from the camera where the fog begins and where only fog remains.
  float fogStart() const { return _fogStart; }
  float fogEnd() const { return _fogEnd; }
  void SetFogRange(float start, float end);
  Color ambient() const { return _ambient; }
  void SetAmbient(Color c) { _ambient = c; }

 private:
  bool _fog = true;
  Color _fogColor = Color::white();
  float _fogStart = 30.0f;
  float _fogEnd = 120.0f;
  Color _ambient{0.45f, 0.45f, 0.5f, 1.0f};
};

}  // namespace engine
