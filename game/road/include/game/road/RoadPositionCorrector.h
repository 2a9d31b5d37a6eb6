#pragma once
// Keeps the monster's body from jumping when the road mover changes parts: the body
// is put back where it was in the world, and on a split part it then slides to the
// branch's centre.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <engine/tween/Tween.h>

namespace game {

class Character;
class GlormContainer;
class RoadMovement;

class RoadPositionCorrector final : public engine::Component {
  ENGINE_TYPE(RoadPositionCorrector)
 public:
  static constexpr float SplitCentringDuration = 0.5f;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// Tweens the body's local x to `localX` over `duration` seconds (default ease).
  void MoveSmooth(float localX, float duration);

 private:
  void Listen(bool on);
  void OnGlormInitialized(Character* glorm);
  void OnStartSwitching();
  void OnSwitched();

  engine::Ref<RoadMovement> _roadMovement;
  engine::Ref<GlormContainer> _glormContainer;
  engine::Ref<engine::Transform> _glormTransform;
  engine::Vector3 _lastPostion;
  engine::Tween _slide;
};

}  // namespace game
