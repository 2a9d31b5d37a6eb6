#pragma once
// On the road cameras' look-at point, a child of the road mover: when the mover jumps to
// the start of the next road part, the point stays where it was, so the shot does not jerk.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

namespace game {

class IRoadPartSwitchSource;

class Focus final : public engine::Component {
  ENGINE_TYPE(Focus)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnPartOfRoadStartSwitching();
  void OnPartOfRoadSwitched();

  engine::Ref<IRoadPartSwitchSource> _roadMovement;
  engine::Vector3 _lastPostion;
};

}  // namespace game
