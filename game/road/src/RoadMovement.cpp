/*
 * Moves its object along the path of the current road part. Each frame adds to the distance
 * travelled and places the object at that distance plus the z offset; at the end of a part it
 * either finishes the road, waits, or switches to the part Road::NextPart returns. Frames have no
 * effect until an Init has supplied a path. A switch raises PartOfRoadStartSwitching before the
 * object is moved and PartOfRoadSwitched after it, and listeners rely on that order.
 */
#include <game/road/PartOfRoad.h>
#include <game/road/Road.h>
#include <game/road/RoadMovement.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/path/PathCreator.h>
#include <engine/platform/Log.h>
#include <game/monster/GlormAnimation.h>
#include <game/monster/MoveState.h>

namespace game {

void RoadMovement::Fields(engine::FieldVisitor& f) {
  f("_road", _road)("_speed", _speed)("_offset", _offset)("_endOfPathInstruction", _endOfPathInstruction);
}

void RoadMovement::OnCreated() { _moveState = engine::FindObjectOfType<MoveState>(true); }

void RoadMovement::OnEnabled() {
  Moving.Raise();
  _glormAnimation = GetComponentInChildren<GlormAnimation>();
  if (Road* road = _road.get()) Init(road);
}

void RoadMovement::OnFrame() {
  // Once the end of the last part is reached the mover stands still until ResetPosition clears the
  // flag.
  if (_distanceIsTravelled || !_path) return;
  _distanceTraveled += _currentSpeed * engine::Time::deltaTime();
  UpdateLocation(_distanceTraveled + _offset.z);
}

void RoadMovement::Init(Road* road) {
  if (!road) {
    engine::Log::Error(gameObject()->path() + ": RoadMovement.Init without a road");
    return;
  }
  _road = road;
  Init(road->NextPart());
}

void RoadMovement::Init(PartOfRoad* part) {
  // Checked before the part, path and speed are touched, so a refused part leaves the mover on its
  // former one.
  if (!part || !part->PathCreator()) {
    engine::Log::Error(gameObject()->path() + ": RoadMovement.Init: " +
                       (part ? "part '" + part->gameObject()->path() + "' has no path" : std::string("no part")));
    return;
  }
  _currentPart = part;
  _path = part->PathCreator();
  if (MoveState* state = _moveState.get()) state->SetRoadWidth(part->RoadWidth());
  _currentSpeed = part->Type() == PartOfRoadType::Split ? _speed.OnSplittedPart : _speed.OnDefaultPart;
  // Places the object by the z offset alone. _distanceTraveled is not cleared here, so NextPart
  // clears it before calling this.
  UpdateLocation(_offset.z);
}

// Does not move the object itself; the next frame does. ResetPosition(2, 5) puts it 7 units along
// the path, plus that frame's step. Clearing the flag lets a finished mover run again.
void RoadMovement::ResetPosition(float offsetZ, float distance) {
  _offset.z = offsetZ;
  _distanceTraveled = distance;
  _distanceIsTravelled = false;
}

void RoadMovement::TeleportGlorm() {
  if (GlormAnimation* animation = _glormAnimation.get()) animation->SetMovement(this, nullptr);
  Moving.Raise();
}

PartOfRoadType RoadMovement::CurrentRoadType() const {
  const PartOfRoad* part = _currentPart.get();
  return part ? part->Type() : PartOfRoadType::Default;
}

void RoadMovement::UpdateLocation(float distance) {
  const engine::PathCreator* creator = _path.get();
  if (!creator) return;
  const engine::VertexPath& path = creator->path();
  engine::Vector3 position = path.GetPointAtDistance(distance, _endOfPathInstruction);
  // The x and y offsets are added to the point's coordinates as they are and do not turn with the
  // path.
  position.x += _offset.x;
  position.y += _offset.y;
  engine::Quaternion rotation = path.GetRotationAtDistance(distance, _endOfPathInstruction);
  rotation.z = 0;
  transform()->SetPositionAndRotation(position, rotation);

  // The z offset counts towards the end: on a path of length 50 with an offset of 2, the end comes
  // after 48 units travelled. A looping path has no end, so it neither finishes nor switches.
  if (_endOfPathInstruction == engine::EndOfPathInstruction::Loop || distance < path.Length()) return;
  PartOfRoad* current = _currentPart.get();
  if (current && current->IsLast()) {
    // Init also calls this method, even when the flag is set, so the check keeps EndReached from
    // being raised twice. The flag is set before the event so that a handler calling ResetPosition
    // is not overruled.
    if (_distanceIsTravelled) return;
    _distanceIsTravelled = true;
    EndReached.Raise();
    return;
  }
  // Until the monster enters another part the mover waits at the end of this one.
  const Road* road = _road.get();
  if (road && road->NextPart() && road->NextPart() != current) NextPart();
}

void RoadMovement::NextPart() {
  // Read before Init replaces the current part, since the split events compare the old part with
  // the new.
  PartOfRoad* previous = _currentPart.get();
  PartOfRoad* next = _road->NextPart();
  PartOfRoadStartSwitching.Raise();
  const bool wasSplit = previous && previous->Type() == PartOfRoadType::Split;
  const bool isSplit = next->Type() == PartOfRoadType::Split;
  // Raised only when the kind changes: going from one split part to another raises neither event.
  if (!wasSplit && isSplit) SplitPartOfRoadStarted.Raise();
  else if (wasSplit && !isSplit) SplitPartOfRoadEnded.Raise();
  // Cleared before Init, which places the object by _offset.z, so the new part starts at 0. Any
  // overshoot is dropped: leaving a 50 unit part at 50.3 does not carry the 0.3 over.
  _distanceTraveled = 0;
  _offset.z = 0;
  _distanceIsTravelled = false;
  Init(next);
  PartOfRoadSwitched.Raise();
}

}  // namespace game

using game::RoadMovement;
ENGINE_REGISTER_COMPONENT(RoadMovement)
