#pragma once
// Turns the shop's monster display about its vertical axis as a finger drags across the
// upper half of the screen.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

namespace game {

class GlormRotator final : public engine::Component {
  ENGINE_TYPE(GlormRotator)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnFrame() override;

 private:
  /// Degrees per pixel of drag.
  float _sensivity = 1.0f;
  engine::Vector3 _entryMousePosition;
  engine::Vector3 _startRotation;
};

}  // namespace game
