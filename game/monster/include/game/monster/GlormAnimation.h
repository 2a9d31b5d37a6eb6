#pragma once
// The monster's animation: the fighter's parameters plus "IsMoving" (running along
// the road or walking freely), "IsBonus" at the end of a bonus road and "Revive". It
// follows the visible shape's animator across reincarnations.
#include <engine/core/TypeRegistry.h>
#include <game/fight/CharacterAnimation.h>

namespace game {

class GlormMovement;
class IRoadMovementEvents;
class Reincarnator;
class Shape;

class GlormAnimation final : public CharacterAnimation {
  ENGINE_TYPE(GlormAnimation)
 public:
  /// Follows both movers. A call without free movement keeps an earlier one (the
  /// teleport passes none), so free walking still animates afterwards.
  void SetMovement(IRoadMovementEvents* roadMovement, GlormMovement* glormMovement);
  void TurnOnIsBonus() { _isBonus = true; }
  void SetIsMoving(bool isMoving);

  bool IsMoving() const { return _isMoving; }
  bool IsBonus() const { return _isBonus; }
  engine::Animator* CurrentAnimator() const { return _currentAnimator.get(); }

 protected:
  void OnAwake() override;
  void Enable() override;
  void Disable() override;
  void OnRevived() override;

 private:
  void OnMoving() { SetIsMoving(true); }
  void OnStopped() { SetIsMoving(false); }
  void OnEndReached();
  void OnReincarnated(Shape* shape);
  void ListenToMovers(bool on);

  engine::Ref<engine::Animator> _currentAnimator;
  engine::Ref<GlormMovement> _glormMovement;
  engine::Ref<IRoadMovementEvents> _roadMovement;
  engine::Ref<Reincarnator> _reincarnator;
  bool _isMoving = false;
  bool _isBonus = false;
};

}  // namespace game
