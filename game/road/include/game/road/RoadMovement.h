#pragma once
// Carries its object (and the monster's body below it) along the road's parts at a
// fixed speed per part type. At the end of a part it switches to the part the monster
// entered last, or waits at the end until the monster enters one; at the end of the
// last part it stops and raises EndReached once.
//
// Placement at a distance d: the path's point at d plus (_offset.x, _offset.y, 0), and
// the path's rotation at d with its z component set to 0 as it is, without
// renormalising, so the mover does not roll with the path. _offset.z is added to d.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/path/VertexPath.h>
#include <game/levels/RoadContracts.h>
#include <game/monster/IRoadMover.h>
#include <game/road/PartOfRoadType.h>
#include <game/road/RoadMovementSpeed.h>

namespace engine {
class PathCreator;
}

namespace game {

class GlormAnimation;
class MoveState;
class PartOfRoad;
class Road;

class RoadMovement final : public engine::Component,
                           public IRoadMover,
                           public IRoadEndSource,
                           public IRoadPartSwitchSource {
  ENGINE_TYPE(RoadMovement)
 public:
  /// Movement (re)starts: raised whenever the mover is enabled, and after a teleport.
  engine::Event<RoadMovement> Moving;
  engine::Event<RoadMovement> EndReached;
  engine::Event<RoadMovement> PartOfRoadStartSwitching;
  engine::Event<RoadMovement> PartOfRoadSwitched;
  engine::Event<RoadMovement> SplitPartOfRoadStarted;
  engine::Event<RoadMovement> SplitPartOfRoadEnded;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;

  /// Starts on the road's next part.
  void Init(Road* road) override;
  /// Starts on `part`: bounds the sideways shift by its width, takes its speed and
  /// places the mover at distance _offset.z.
  void Init(PartOfRoad* part);
  /// Continues from `distance` along the current part with `offsetZ` added.
  void ResetPosition(float offsetZ, float distance);
  /// After an exit teleport: the monster runs again.
  void TeleportGlorm();

  PartOfRoadType CurrentRoadType() const;
  bool IsEnded() const override { return _distanceIsTravelled; }
  bool IsMoving() const override { return isActiveAndEnabled() && !_distanceIsTravelled; }
  PartOfRoad* CurrentPart() const { return _currentPart.get(); }
  float DistanceTraveled() const { return _distanceTraveled; }
  float CurrentSpeed() const { return _currentSpeed; }

  engine::EventSink<>& moving() override { return Moving; }
  engine::EventSink<>& endReached() override { return EndReached; }
  engine::EventSink<>& partOfRoadStartSwitching() override { return PartOfRoadStartSwitching; }
  engine::EventSink<>& partOfRoadSwitched() override { return PartOfRoadSwitched; }
  engine::EventSink<>& splitPartOfRoadStarted() override { return SplitPartOfRoadStarted; }
  engine::EventSink<>& splitPartOfRoadEnded() override { return SplitPartOfRoadEnded; }

 private:
  void UpdateLocation(float distance);
  void NextPart();

  engine::Ref<Road> _road;
  RoadMovementSpeed _speed;
  engine::Vector3 _offset;
  engine::EndOfPathInstruction _endOfPathInstruction = engine::EndOfPathInstruction::Stop;

  float _currentSpeed = 0;
  engine::Ref<MoveState> _moveState;
  engine::Ref<PartOfRoad> _currentPart;
  engine::Ref<engine::PathCreator> _path;
  float _distanceTraveled = 0;
  bool _distanceIsTravelled = false;
  engine::Ref<GlormAnimation> _glormAnimation;
};

}  // namespace game
