/*
 * Moves a rival through the arena, eating buildings as it goes. SetNextDestination sends it to the
 * closest building, OnFrame waits for arrival, counts the building and explodes it, and the
 * resulting PropExploded event starts Retarget, which picks the next one. Once no buildings are
 * left, OnFrame chases the monster instead. TakeDamage or the monster's death ends the cycle
 * through StopAgent.
 */
#include <game/arena/IOBossAnimation.h>
#include <game/arena/IOBossMovement.h>
#include <game/arena/IOElement.h>
#include <game/arena/IOSize.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/physics/Collider.h>
#include <game/fight/Character.h>
#include <game/levels/LevelEvents.h>
#include <game/world/Explodeable.h>
#include <game/world/PropsContainer.h>

#include <algorithm>
#include <cmath>

namespace game {

void IOBossMovement::Fields(engine::FieldVisitor& f) { f("_propContainer", _propContainer); }

void IOBossMovement::OnCreated() {
  if (!_propContainer) _propContainer = engine::FindObjectOfType<PropsContainer>();
  _agent = GetComponent<engine::NavMeshAgent>();
  // The type is qualified because this class's own IOSize() accessor hides its name.
  _ioSize = GetComponent<game::IOSize>();
  _levelEvents = engine::FindObjectOfType<LevelEvents>();
  _animation = GetComponentInChildren<IOBossAnimation>(true);
  _collider = GetComponent<engine::Collider>();
}

void IOBossMovement::OnEnabled() {
  if (LevelEvents* e = _levelEvents.get()) {
    e->IOPlatformStarted.Subscribe(this, &IOBossMovement::OnIOPlatformStarted);
    e->GlormDied.Subscribe(this, &IOBossMovement::OnGlormDied);
  }
  if (PropsContainer* props = _propContainer.get()) props->PropExploded.Subscribe(this, &IOBossMovement::OnPropExploded);
}

void IOBossMovement::OnDisabled() {
  if (LevelEvents* e = _levelEvents.get()) {
    e->IOPlatformStarted.Unsubscribe(this, &IOBossMovement::OnIOPlatformStarted);
    e->GlormDied.Unsubscribe(this, &IOBossMovement::OnGlormDied);
  }
  if (PropsContainer* props = _propContainer.get())
    props->PropExploded.Unsubscribe(this, &IOBossMovement::OnPropExploded);
}

// Supplies the monster to chase and the counter Retarget compares with. A null monster clears
// both.
void IOBossMovement::Init(Character* monster) {
  _glorm = monster;
  _glormIoSize = monster ? monster->GetComponent<game::IOSize>() : nullptr;
}

void IOBossMovement::Attack() {
  if (IOBossAnimation* a = _animation.get()) a->PlayAttack();
}

void IOBossMovement::StopAgent() {
  // Resetting the path alone would not last: the flag also keeps SetNextDestination and the chase
  // in OnFrame from giving the agent a new one.
  _agentStopped = true;
  if (engine::NavMeshAgent* agent = _agent.get()) agent->ResetPath();
}

// Finds a spot just outside the building on the side facing the rival. With half extents of 2 by
// 3, a radius of 0.5 and the rival 10 away along x, the edge lies at 2 + 0.5 + 0.3 = 2.8 from the
// centre.
engine::Vector3 IOBossMovement::ApproachPoint(const Explodeable& building) const {
  // At the rival's own height: a tall building's centre is far above the walkable floor.
  const float floor = transform()->position().y;
  engine::Vector3 centre = building.transform()->position();
  centre.y = floor;
  const engine::Collider* footprint = building.Collider();
  if (!footprint) return centre;
  const engine::Bounds b = footprint->bounds();
  engine::Vector3 from = transform()->position() - b.center;
  from.y = 0;
  const float length = from.magnitude();
  // Standing on the centre gives no direction, and the division below would blow up.
  if (length < 1e-4f) return centre;
  const engine::Vector3 dir = from / length;
  // The distance from the centre to the footprint's edge along `dir`, plus the rival's own
  // width and a little room.
  const float tx = std::abs(dir.x) > 1e-4f ? b.extents.x / std::abs(dir.x) : 1e9f;
  // The nearer of the two sides is where the line leaves the box. For direction (0.6, 0.8) and
  // half extents 2 and 3, that is min(3.33, 3.75) = 3.33. A direction nearly parallel to a side
  // never reaches it, so 1e9 leaves the choice to the other axis.
  const float tz = std::abs(dir.z) > 1e-4f ? b.extents.z / std::abs(dir.z) : 1e9f;
  const engine::NavMeshAgent* agent = _agent.get();
  const float edge = std::min(tx, tz) + (agent ? agent->radius() : 0.5f) + 0.3f;
  // Capped at the rival's own distance, so one already closer than the edge is not sent back
  // outwards.
  engine::Vector3 point = b.center + dir * std::min(edge, length);
  point.y = floor;
  return point;
}

void IOBossMovement::SetNextDestination() {
  engine::NavMeshAgent* agent = _agent.get();
  if (_isDead || _agentStopped) return;
  PropsContainer* props = _propContainer.get();
  if (props && props->Count() > 0) {
    _target = props->FindClosest(transform());
    if (Explodeable* target = _target.get(); target && agent) agent->SetDestination(ApproachPoint(*target));
    if (IOBossAnimation* a = _animation.get()) a->Move();
  } else {
    // Its own position as destination makes the agent stand still.
    if (agent) agent->SetDestination(transform()->position());
    _target = nullptr;
  }
}

bool IOBossMovement::ReachedTarget() const {
  const engine::NavMeshAgent* agent = _agent.get();
  if (!agent) return false;
  // A path still being planned reads as none left; only an agent that walks or has arrived
  // counts.
  switch (agent->pathStatus()) {
    case engine::NavPathStatus::Complete:
    case engine::NavPathStatus::Partial:
      // With a finished plan, having no path means the agent has arrived.
      return !agent->hasPath() || agent->remainingDistance() < EatDistance;
    default:
      return false;
  }
}

void IOBossMovement::OnFrame() {
  PropsContainer* props = _propContainer.get();
  if (!props || props->Count() == 0) {
    Character* glorm = _glorm.get();
    if (!glorm || _agentStopped) return;
    // Set again each frame because the monster keeps moving.
    if (engine::NavMeshAgent* agent = _agent.get()) agent->SetDestination(glorm->transform()->position());
    if (IOBossAnimation* a = _animation.get()) a->Move();
    return;
  }
  Explodeable* target = _target.get();
  if (!target || !ReachedTarget()) return;
  Attack();
  // A building that has already exploded is not counted again.
  if (target->isExploded()) return;
  // Explode raises PropExploded, which clears the target and starts the pause.
  const IOElement* element = target->GetComponent<IOElement>();
  // Read the element and grow before Explode, whose handler drops the target. A building without
  // an IOElement gives the default factor.
  if (game::IOSize* size = _ioSize.get()) size->Increase(element ? element->IncreaseValue() : IOElement::DefaultIncrease);
  target->Explode();
}

void IOBossMovement::OnPropExploded(int, int, Explodeable* prop) {
  // Other buildings going up do not matter. If someone else destroys this rival's target, it
  // pauses and picks again just the same.
  if (!prop || prop != _target.get()) return;
  _target = nullptr;
  if (IOBossAnimation* a = _animation.get()) a->Stop();
  if (engine::NavMeshAgent* agent = _agent.get()) agent->ResetPath();
  StartRoutine(Retarget());
}

// After the pause, a rival too far ahead holds back until the monster catches up. With the monster
// at 10, it waits while its own counter is 10 + DiffRate or more. If either counter is missing, it
// does not wait.
engine::Routine IOBossMovement::Retarget() {
  co_await engine::Seconds(RetargetPause);
  co_await engine::WaitUntil([this] {
    const game::IOSize* own = _ioSize.get();
    const game::IOSize* glorm = _glormIoSize.get();
    return !own || !glorm || own->Value() < glorm->Value() + DiffRate;
  });
  // Death or a stop during the wait is caught by the checks inside this call.
  SetNextDestination();
}

void IOBossMovement::OnGlormDied() {
  SetEnabled(false);
  StopAgent();
}

// A single hit kills, and repeated calls after death are ignored.
void IOBossMovement::TakeDamage() {
  if (_isDead) return;
  // The shrinking body must not set off further meetings.
  if (engine::Collider* c = _collider.get()) c->SetEnabled(false);
  if (game::IOSize* size = _ioSize.get()) size->Destroy();
  StopAgent();
  if (IOBossAnimation* a = _animation.get()) a->Death();
  SetEnabled(false);
  StartRoutine(Disappear());
  Died.Raise(this);
  _isDead = true;
}

// Shortens the scale vector by a fixed length per second, keeping its proportions, so bigger
// rivals take longer to vanish. A scale of (3, 0, 4) has length 5; a step of 1 leaves (2.4, 0,
// 3.2), length 4.
engine::Routine IOBossMovement::Disappear() {
  engine::Transform* t = transform();
  while (t->localScale().magnitude() > 0) {
    const engine::Vector3 s = t->localScale();
    const float step = ShrinkSpeed * engine::Time::deltaTime();
    const float length = s.magnitude();
    // The last step lands exactly on zero. Overshooting would turn the scale negative and the loop
    // would not end.
    t->SetLocalScale(length <= step ? engine::Vector3::zero() : s - s * (step / length));
    co_await engine::NextFrame();
  }
  engine::Destroy(gameObject());
}

}  // namespace game

using game::IOBossMovement;
ENGINE_REGISTER_COMPONENT(IOBossMovement)
