#pragma once
// Hands the touch input the spawned monster (its container's state machine and its
// body) and switches the desktop mouse input off.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class BaseInput;
class Character;
class GlormContainer;

class InputInitializer final : public engine::Component {
  ENGINE_TYPE(InputInitializer)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnGlormInitialized(Character* glorm);

  engine::Ref<BaseInput> _mouseInput;
  engine::Ref<BaseInput> _touchInput;
  engine::Ref<GlormContainer> _glormContainer;
};

}  // namespace game
