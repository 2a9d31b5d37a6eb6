#pragma once
// The figures of one crowd: they stand still until the arena stage starts, then all wander
// between the crowd's points.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

#include <vector>

namespace game {

class LevelEvents;
class Stickman;

class StickmanStorage final : public engine::Component {
  ENGINE_TYPE(StickmanStorage)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  void Init(const std::vector<Stickman*>& stickmans);
  void StickmansStartMoving();
  const std::vector<engine::Ref<Stickman>>& stickmans() const { return _stickmans; }

 private:
  engine::Ref<LevelEvents> _events;
  std::vector<engine::Vector3> _movePoints;
  float _changePointTimer = 3;
  std::vector<engine::Ref<Stickman>> _stickmans;
};

}  // namespace game
