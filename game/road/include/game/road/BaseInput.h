#pragma once
// The player's one-finger input on the road: a new press is a tap, a drag shifts the
// monster sideways. Both go to the monster's state machine, which decides what they
// mean at the moment. Subclasses read one device.
#include <engine/core/Component.h>

namespace game {

class GlormStateMachine;

class BaseInput : public engine::Component {
 public:
  void Init(GlormStateMachine* glormStateMachine, engine::Transform* glormTransform);

  /// A tap: the state machine's Attack.
  void OnClick();
  /// A drag: the state machine's Move to the body's local x plus this frame's input.
  void OnMove();

 protected:
  /// The sideways amount of this frame's input, in the body's local units.
  virtual float GetInputPositionX() const = 0;

 private:
  engine::Ref<GlormStateMachine> _glormStateMachine;
  engine::Ref<engine::Transform> _glormTransform;
};

}  // namespace game
