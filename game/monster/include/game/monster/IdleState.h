#pragma once
// Input is ignored (before the start, after the fight).
#include <game/monster/State.h>

#include <engine/core/TypeRegistry.h>

namespace game {

class IdleState : public State {
  ENGINE_TYPE(IdleState)
 public:
  void Move(float) override {}
  void Attack() override {}
};

}  // namespace game
