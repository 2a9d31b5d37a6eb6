#pragma once
// The phone's input: the first finger only. A touch that begins is a tap, and every
// frame with a finger down is a drag by the finger's movement since the last frame.
#include <engine/core/TypeRegistry.h>
#include <engine/input/Touch.h>
#include <game/road/BaseInput.h>

namespace game {

class TouchInput final : public BaseInput {
  ENGINE_TYPE(TouchInput)
 public:
  void Fields(engine::FieldVisitor& f) override;
  /// One finger is all the game uses.
  void OnCreated() override;
  void OnFrame() override;

 protected:
  /// Horizontal finger movement in pixels since the last frame × `_sensitivity`.
  float GetInputPositionX() const override;

 private:
  float _sensitivity = 0.01f;
  engine::Touch _touch;
};

}  // namespace game
