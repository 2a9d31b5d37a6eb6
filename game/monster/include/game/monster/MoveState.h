#pragma once
// On the road: a drag shifts the monster's body sideways within the road's width.
#include <game/monster/State.h>

#include <engine/core/TypeRegistry.h>

namespace game {

class MoveState : public State {
  ENGINE_TYPE(MoveState)
 public:
  void Fields(engine::FieldVisitor& f) override;

  /// The monster's body, moved by drags.
  void Init(engine::Transform* glormTransform);
  /// Called by the road mover on every part: the allowed half-width becomes
  /// _offsetBorder + roadWidth / 2.
  void SetRoadWidth(float roadWidth);
  float roadWidth() const { return _roadWidth; }

  void Move(float nextPositionX) override;
  void Attack() override {}

 private:
  float _offsetBorder = 0;
  engine::Ref<engine::Transform> _glormTransform;
  float _roadWidth = 0;
};

}  // namespace game
