#pragma once
// A stick figure of a crowd. It stands where it was spawned until Init sets it wandering
// between the crowd's points (a new random one every interval). When the monster runs into
// it, it is trampled: its sound and particles play, and it stops, stops animating, hides and
// loses its collider, staying in the scene. Trampling gives neither growth nor money.
#include <engine/core/Component.h>
#include <engine/core/Routine.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <game/world/StickmanMover.h>

#include <optional>
#include <vector>

namespace engine {
class AnimationInstance;
class AudioSource;
class Collider;
class InstancedFigureRenderer;
class NavMeshAgent;
class ParticleSystem;
}  // namespace engine

namespace game {

class Stickman final : public engine::Component {
  ENGINE_TYPE(Stickman)
 public:
  static constexpr const char* WalkClip = "Walk";

  void Fields(engine::FieldVisitor& f) override;
  void OnTriggerEnter(engine::Collider* other) override;

  /// Starts wandering between `points`, picking a new one every `changeMovintTime` seconds.
  void Init(float changeMovintTime, const std::vector<engine::Vector3>& points);
  /// Puts the figure's agent at `point` at once, without walking there.
  void Warp(engine::Vector3 point);

  bool isLife() const { return _isLife; }
  /// What a trampling does; the trigger calls it for the monster's body.
  void Trample();

 private:
  engine::NavMeshAgent* Agent();
  engine::Routine ChangeMoving(float changeTime);

  engine::Ref<engine::AudioSource> _soundEffect;
  std::vector<engine::Ref<engine::ParticleSystem>> _collisionEffects;
  engine::Ref<engine::AnimationInstance> _stickmanBody;
  engine::Ref<engine::InstancedFigureRenderer> _stickmanMesh;
  engine::Ref<engine::Collider> _collider;

  std::optional<StickmanMover> _mover;
  engine::NavMeshAgent* _agent = nullptr;
  std::vector<engine::Vector3> _movePoints;
  engine::RoutineHandle _changeMoving;
  bool _isLife = true;
};

}  // namespace game
