#pragma once
// One pointing hand of the start menu's guide; a button or an animation event bound in
// the scene puts it away.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Hand final : public engine::Component {
  ENGINE_TYPE(Hand)

 public:
  /// Deactivates the hand's object if it is active.
  void Deactivate();
};

}  // namespace game
