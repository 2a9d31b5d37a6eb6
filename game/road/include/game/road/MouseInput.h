#pragma once
// Desktop testing input: the left button's press is a tap, holding it drags by the
// pointer's horizontal viewport position. Switched off once the monster is spawned
// (the mouse also plays touch 0, which the touch input reads).
#include <engine/core/TypeRegistry.h>
#include <game/road/BaseInput.h>

namespace engine {
class Camera;
}

namespace game {

class MouseInput final : public BaseInput {
  ENGINE_TYPE(MouseInput)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnFrame() override;

 protected:
  /// Pointer x in the viewport (0 left edge, 1 right edge) × `_sensitivity`.
  float GetInputPositionX() const override;

 private:
  float _sensitivity = 1.0f;
  engine::Ref<engine::Camera> _camera;
};

}  // namespace game
