#pragma once
// Starts the road run when the player first touches the start menu: switches the
// monster's movement on and reports the start, once per scene.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/RoadContracts.h>

namespace game {

enum class MovementType : int { Free = 0, OnRoad = 1 };

class StartLevelHandler final : public engine::Component {
  ENGINE_TYPE(StartLevelHandler)

 public:
  engine::Event<StartLevelHandler> LevelStarted;

  bool isLevelStarted() const { return _isLevelStarted; }
  /// Does nothing after the first call.
  void StartLevel();

  void Fields(engine::FieldVisitor& f) override {
    f("_startMovementType", _startMovementType)("_movementSwitcher", _movementSwitcher);
  }

 private:
  MovementType _startMovementType = MovementType::OnRoad;
  engine::Ref<IMovementSwitcher> _movementSwitcher;
  bool _isLevelStarted = false;
};

}  // namespace game
