#pragma once
// The camera director: turns the level's moments into triggers of the camera rig's state
// animator, whose states choose the shot. Which shot each trigger selects is scene data.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Routine.h>
#include <engine/core/TypeRegistry.h>
#include <game/menus/AnimatorCameraController.h>

#include <string_view>

namespace engine {
class Animator;
}

namespace game {

class EndGameCanvas;
class IFighter;
class IFighterContainer;
class IMovementSwitcher;
class LevelEvents;

class CameraRigAnimation final : public engine::Component {
  ENGINE_TYPE(CameraRigAnimation)
 public:
  /// The trigger of the boss's shot; the space key sets it, for trying out a level on desktop.
  static constexpr std::string_view ShowBoss = "ShowBoss";

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  /// Bound to the level scene's shop buttons.
  void OpenShop() { Set(AnimatorCameraController::Params::OpenShop); }
  void CloseShop() { Set(AnimatorCameraController::Params::CloseShop); }

 private:
  void OnGlormInitialized(IFighter* glorm);
  void OnFinishAttacked() { Set(AnimatorCameraController::Params::FinishAttack); }
  void OnRoadMovementEnabled() { Set(AnimatorCameraController::Params::FollowOnRoad); }
  void OnFreeMovementEnabled() { Set(AnimatorCameraController::Params::FollowOnPlatform); }
  void OnFightStarted() { Set(AnimatorCameraController::Params::Finish); }
  void OnWinMenuShowing();
  engine::Routine ShowCity();
  void Set(std::string_view trigger);

  engine::Ref<IFighterContainer> _glormContainer;
  engine::Ref<IMovementSwitcher> _movementSwitcher;
  engine::Ref<LevelEvents> _level;
  engine::Ref<engine::Animator> _animator;
  float _timeBeforeShowCity = 1.0f;
  engine::Connection _glormSpawned;
  engine::Connection _glormFinishAttacked;
  engine::RoutineHandle _showCity;
  engine::Ref<EndGameCanvas> _endGameCanvas;
  engine::Connection _winMenuShowing;
};

}  // namespace game
