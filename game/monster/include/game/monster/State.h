#pragma once
// One state of the monster's state machine: what a drag (Move) and a tap
// (Attack) mean while it is active.
#include <engine/core/Component.h>

namespace game {

class State : public engine::Component {
 public:
  bool IsActive() const { return _isActive; }

  /// Subclasses that override these must call them.
  virtual void Enter() { _isActive = true; }
  virtual void Exit() { _isActive = false; }
  /// nextPositionX: the body's wanted local x.
  virtual void Move(float nextPositionX) = 0;
  virtual void Attack() = 0;

 private:
  bool _isActive = false;
};

}  // namespace game
