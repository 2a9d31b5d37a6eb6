/*
 * Plays a level with one synthetic finger whose actions go to a touch sink. Step picks a mode from
 * the level's state: finger up before the start, joystick in the arena, repeated presses past the
 * road's end, sideways drags on the road. On the road, Target proposes a position, Dodge moves it
 * off obstacles and Step drags the finger to close the gap. In the arena, LookAtArena gathers a
 * view, the plan chooses a direction from it and StepArena holds the joystick that way. The modes
 * share _down and _finger, which must match the last action sent.
 */
#include <game/autoplay/SteeringBot.h>

#include "FieldPeek.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/math/Mathf.h>
#include <engine/platform/Application.h>
#include <game/autoplay/LevelObserver.h>
#include <game/monster/GlormStateMachine.h>
#include <game/monster/MoveState.h>
#include <game/road/PartOfRoad.h>
#include <game/road/RoadMovement.h>
#include <game/road/RoadTrigger.h>
#include <game/road/TouchInput.h>
#include <game/monster/Reincarnator.h>
#include <game/monster/Shape.h>
#include <game/world/Coin.h>
#include <game/world/IncreaseableObject.h>
#include <game/world/Obstacle.h>

#include <engine/physics/BoxCollider.h>
#include <engine/physics/Collider.h>
#include <engine/ui/Joystick.h>
#include <engine/ui/RectTransform.h>
#include <game/arena/IOBossMovement.h>
#include <game/arena/IOEnemyContainer.h>
#include <game/arena/IOSize.h>
#include <game/world/Explodeable.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Press, Move and Release must carry the same finger number to count as one gesture.
constexpr int Finger = 0;

// Halfway across but at 40% of the height: a 1080 by 1920 screen gives (540, 768).
engine::Vector2 ScreenCentre() {
  const engine::Vector2Int s = engine::Application::screenSize();
  return {static_cast<float>(s.x) * 0.5f, static_cast<float>(s.y) * 0.4f};
}

// Null when the field holds no RoadTrigger, so callers must check before asking for a position.
engine::Transform* TriggerOf(PartOfRoad* part) {
  auto* trigger = dynamic_cast<RoadTrigger*>(autoplay_detail::PeekRef(part, "_roadTrigger"));
  return trigger ? trigger->transform() : nullptr;
}

// Counts the whole subtree of the part and leaves out what is already collected; ChooseBranch uses
// it as the branch's score.
int LivePickupsUnder(const PartOfRoad* part) {
  int n = 0;
  for (IncreaseableObject* p : part->gameObject()->GetComponentsInChildren<IncreaseableObject>())
    if (!p->IsCollected()) ++n;
  return n;
}

/// Half the footprint of `object`'s box across and along (0 without one).
engine::Vector2 HalfFootprint(const engine::Component* object) {
  const auto* box = object ? object->GetComponent<engine::BoxCollider>() : nullptr;
  if (!box) return {};
  // A mirrored object has a negative scale, and without fabs its half width would shrink the
  // clearance in Dodge. Size 2 at scale -1.5 gives 1.5.
  const engine::Vector3 scale = object->transform()->lossyScale();
  return {box->size().x * std::fabs(scale.x) * 0.5f, box->size().z * std::fabs(scale.z) * 0.5f};
}

}  // namespace

// Press, MoveTo and Release are the only places that touch the sink; going round them would leave
// _down and _finger out of step with it.
void SteeringBot::Press(engine::Vector2 at) {
  _sink.Apply({TouchAction::Kind::Press, Finger, at});
  _finger = at;
  _down = true;
}

void SteeringBot::MoveTo(engine::Vector2 at) {
  _sink.Apply({TouchAction::Kind::Move, Finger, at});
  _finger = at;
}

// Lifts at the last position sent, so the release itself adds no movement.
void SteeringBot::Release() {
  _sink.Apply({TouchAction::Kind::Release, Finger, _finger});
  _down = false;
}

// Does nothing while the finger is up, so no release goes out without a press before it.
void SteeringBot::LiftFinger() {
  if (_down) Release();
}

void SteeringBot::Step(const LevelObserver& level, float dt) {
  // True on the first step of a new level and on every step outside one; what is reset here holds
  // for one level only.
  if (level.levelsEntered() != _level || !level.inLevel()) {
    // A new scene: whatever the finger did belongs to the old one.
    if (_down) Release();
    _level = level.levelsEntered();
    _punchTimer = 0;
    _pending = nullptr;
    // Zero makes the road code read the value again from the new level's touch input.
    _sensitivity = 0;
    _arenaBoundsKnown = false;
    _onStick = false;
    _arenaChoice = {};
    _skipped.clear();
    _lookIn = 0;
    _progressTimer = 0;
    if (!level.inLevel()) return;
  }
  const engine::Vector2 centre = ScreenCentre();
  if (!level.levelStarted()) {
    // The start screen is the screen bot's: a finger down there starts the run.
    LiftFinger();
    return;
  }
  if (level.arenaStarted()) {
    StepArena(level, dt);
    return;
  }
  if (level.roadEnded()) {
    // Presses and releases alternate here. The release step returns before the timer is counted
    // down, so with an interval of five steps a press comes on every sixth.
    if (_down) {
      Release();
      return;
    }
    _punchTimer -= dt;
    if (_punchTimer <= 0) {
      Press(centre);
      _punchTimer = _punchInterval;
    }
    return;
  }

  engine::Transform* body = level.body();
  MoveState* move = level.moveState();
  const GlormStateMachine* machine = level.stateMachine();
  if (!body || !move || !machine) return;
  if (const RoadMovement* mover = level.mover(); mover && mover->CurrentRoadType() == PartOfRoadType::Split)
    _pending = nullptr;  // the chosen branch is taken
  if (!_down) {
    Press(centre);  // on the road a press is a tap, which the move state ignores
    return;
  }
  // Drags count only while the monster is in its move state (not on a branch).
  if (machine->currentState() != move) return;
  // Read once per level and then kept; the drag below divides by it, so a value of zero or less
  // ends the step.
  if (_sensitivity <= 0) _sensitivity = autoplay_detail::PeekFloat(level.touchInput(), "_sensitivity", 0.01f);
  if (_sensitivity <= 0) return;

  const float current = body->localPosition().x;
  // Stays 0.05 inside the road's width; max keeps the limit from going negative, which would turn
  // the clamp's range inside out.
  const float limit = std::max(0.0f, move->roadWidth() - 0.05f);
  // The clamp comes last, so neither a pick-up beyond the edge nor a dodge can send the body off
  // the road.
  const float target = engine::Mathf::Clamp(Dodge(level, Target(level, current), limit), -limit, limit);
  // Caps the sideways speed, so a far target is approached over several steps instead of in one
  // jump.
  const float step = _maxShiftSpeed * dt;
  const float shift = engine::Mathf::Clamp(target - current, -step, step);
  // Dividing by the sensitivity turns a sideways distance into a finger distance: a shift of 0.05
  // at 0.01 drags 5 pixels.
  const engine::Vector2 next = _finger + engine::Vector2{shift / _sensitivity, 0};
  const float width = static_cast<float>(engine::Application::screenSize().x);
  // The drag may leave the centre by 40% of the width, 432 pixels at 1080. This step's shift is
  // dropped, and the next step presses at the centre and drags on from there.
  if (std::fabs(next.x - centre.x) > width * 0.4f) {
    Release();  // the finger reached the screen's edge: lift it and put it down again
    return;
  }
  MoveTo(next);
}

// Returns a sideways position in the mover's local space, which Step compares with the body's
// local x. A split outranks collectables, and returning `current` means no steering.
float SteeringBot::Target(const LevelObserver& level, float current) {
  const RoadMovement* mover = level.mover();
  if (!mover) return current;
  const engine::Transform* frame = mover->transform();
  if (mover->CurrentRoadType() == PartOfRoadType::Split) return current;

  // A branch already chosen is held until the mover takes it.
  if (PartOfRoad* pending = _pending.get()) {
    if (engine::Transform* trigger = TriggerOf(pending)) return frame->InverseTransformPoint(trigger->position()).x;
  }
  // A split ahead: its branches' entry triggers lie side by side.
  std::vector<PartOfRoad*> ahead;
  for (const auto& ref : level.splitParts()) {
    PartOfRoad* part = ref.get();
    engine::Transform* trigger = part ? TriggerOf(part) : nullptr;
    // Parts without a trigger must stay out of the list, because ChooseBranch uses their trigger
    // without a check.
    if (!trigger) continue;
    const engine::Vector3 local = frame->InverseTransformPoint(trigger->position());
    if (local.z > 0 && local.z < _lookahead) ahead.push_back(part);
  }
  if (!ahead.empty()) {
    PartOfRoad* chosen = ChooseBranch(ahead, *frame);
    // Remembering the choice stops later steps from choosing again and adding the name to _chosen
    // each time.
    _pending = chosen;
    _chosen.push_back(chosen->gameObject()->name());
    return frame->InverseTransformPoint(TriggerOf(chosen)->position()).x;
  }

  // Otherwise the nearest growth pick-up or coin ahead.
  float bestZ = _lookahead;
  float target = current;
  auto consider = [&](const CollectableObject* item) {
    if (!item || item->IsCollected()) return;
    const engine::Vector3 local = frame->InverseTransformPoint(item->transform()->position());
    // Items less than 0.3 ahead are dropped, so the target moves on to the next one just before
    // the body gets there.
    if (local.z > 0.3f && local.z < bestZ) {
      bestZ = local.z;
      target = local.x;
    }
  };
  for (const auto& ref : level.pickups()) consider(ref.get());
  for (const auto& ref : level.coins()) consider(ref.get());
  return target;
}

// Takes the obstacles in list order, each one starting from the target as the earlier ones left
// it. Returns the target unchanged without a mover or a reincarnator.
float SteeringBot::Dodge(const LevelObserver& level, float target, float limit) const {
  const RoadMovement* mover = level.mover();
  const Reincarnator* reincarnator = level.reincarnator();
  if (!mover || !reincarnator) return target;
  // At the last stage obstacles do nothing, and the monster is too wide to pass them anyway.
  if (reincarnator->CurrentStage() == reincarnator->MaxStage()) return target;
  const engine::Vector2 monster = HalfFootprint(reincarnator->CurrentShape());
  const engine::Transform* frame = mover->transform();
  for (const auto& ref : level.obstacles()) {
    const Obstacle* obstacle = ref.get();
    if (!obstacle || obstacle->damage() == 0) continue;
    const engine::Vector2 half = HalfFootprint(obstacle);
    const engine::Vector3 local = frame->InverseTransformPoint(obstacle->transform()->position());
    // From a few metres before it until the body has passed it.
    if (local.z > _dodgeAhead || local.z < -(half.y + monster.y)) continue;
    // With half widths 0.5 and 0.4, clear is 1.15. An obstacle at 1.0 and a target of 0.8 give the
    // sides -0.15 and 2.15; with a limit of 2 only the left fits, so the target becomes -0.15.
    const float clear = half.x + monster.x + 0.25f;
    if (std::fabs(target - local.x) >= clear) continue;
    const float left = local.x - clear, right = local.x + clear;
    const bool leftFits = left >= -limit, rightFits = right <= limit;
    // Takes the nearer side that fits, the left one on a tie; when neither fits, the target stays.
    if (leftFits && (!rightFits || target - left <= right - target)) target = left;
    else if (rightFits) target = right;
  }
  return target;
}

PartOfRoad* SteeringBot::ChooseBranch(const std::vector<PartOfRoad*>& ahead, const engine::Transform& frame) const {
  auto leftOf = [&frame](PartOfRoad* a, PartOfRoad* b) {
    return frame.InverseTransformPoint(TriggerOf(a)->position()).x <
           frame.InverseTransformPoint(TriggerOf(b)->position()).x;
  };
  // Sorted from left to right, so front and back are the outermost branches. The list must not be
  // empty, which Target checks before calling.
  std::vector<PartOfRoad*> sorted = ahead;
  std::sort(sorted.begin(), sorted.end(), leftOf);
  switch (_branchChoice) {
    case BranchChoice::Left: return sorted.front();
    case BranchChoice::Right: return sorted.back();
    case BranchChoice::MostPickups: break;
  }
  PartOfRoad* best = sorted.front();
  int most = -1;
  for (PartOfRoad* p : sorted)
    if (int n = LivePickupsUnder(p); n > most) most = n, best = p;
  return best;
}

}  // namespace game

namespace game {

namespace {

// Drops the height, so in the arena code a Vector2's y is the world's z.
engine::Vector2 Ground(engine::Vector3 p) { return {p.x, p.z}; }

/// About half the creature's width on the ground, from its colliders.
float GroundRadius(const engine::Component* creature, float fallback) {
  float r = 0;
  for (const engine::Collider* c : creature->gameObject()->GetComponentsInChildren<engine::Collider>()) {
    if (!c->enabled()) continue;
    const engine::Vector3 e = c->bounds().extents;
    // Keeps the wider of the two ground axes over all enabled colliders; a result of zero gives
    // way to the fallback.
    r = std::max(r, std::max(e.x, e.z));
  }
  return r > 0 ? r : fallback;
}

}  // namespace

// Also changes the bot: it fixes the arena's bounds the first time there are buildings. Without a
// body or a power it returns an empty view.
ArenaView SteeringBot::LookAtArena(const LevelObserver& level) {
  ArenaView view;
  const engine::Transform* body = level.body();
  const IOSize* power = level.power();
  const Reincarnator* reincarnator = level.reincarnator();
  if (!body || !power) return view;
  view.monster.position = Ground(body->position());
  view.monster.power = power->Value();
  view.monster.radius = reincarnator && reincarnator->CurrentShape() ? HalfFootprint(reincarnator->CurrentShape()).x : 1.0f;
  const int stage = reincarnator ? reincarnator->CurrentStage() : 0;
  view.lastStage = reincarnator && stage == reincarnator->MaxStage();
  if (const IOEnemyContainer* enemies = level.enemies())
    for (const auto& ref : enemies->AllEnemies()) {
      const IOBossMovement* rival = ref.get();
      const IOSize* size = rival ? rival->IOSize() : nullptr;
      if (!size || rival->IsDead()) continue;
      view.rivals.push_back({Ground(rival->transform()->position()), size->Value(), GroundRadius(rival, 1.0f)});
    }
  for (const auto& ref : level.arenaBuildings()) {
    const Explodeable* building = ref.get();
    // Only buildings the current stage can already blow up count as food; without a reincarnator
    // the stage is taken as 0.
    if (!building || building->isExploded() || stage < building->MinStageForExplode()) continue;
    const engine::Vector2 at = Ground(building->transform()->position());
    bool skipped = false;
    // Skipped buildings are known by position alone, so one within 0.5 of a stored spot counts as
    // the same.
    for (const Skipped& s : _skipped) skipped = skipped || engine::Vector2::Distance(s.at, at) < 0.5f;
    if (!skipped) view.food.push_back(at);
  }
  // The arena's extent as first seen: its buildings and everyone standing on it.
  if (!_arenaBoundsKnown && !level.arenaBuildings().empty()) {
    _arenaMin = _arenaMax = view.monster.position;
    auto take = [this](engine::Vector2 p) {
      _arenaMin = {std::min(_arenaMin.x, p.x), std::min(_arenaMin.y, p.y)};
      _arenaMax = {std::max(_arenaMax.x, p.x), std::max(_arenaMax.y, p.y)};
    };
    for (const engine::Vector2& f : view.food) take(f);
    for (const ArenaCreature& r : view.rivals) take(r.position);
    // The margin keeps the outermost points off the edge: x from -10 to 12 becomes -13 to 15.
    _arenaMin = _arenaMin - engine::Vector2{3, 3};
    _arenaMax = _arenaMax + engine::Vector2{3, 3};
    _arenaBoundsKnown = true;
  }
  if (_arenaBoundsKnown) {
    view.boundsMin = _arenaMin;
    view.boundsMax = _arenaMax;
  }
  // _arenaChoice still holds the previous look's result here, so the plan learns which building
  // the monster was heading for.
  if (_arenaChoice.goal == ArenaChoice::Goal::Food) {
    view.hasHeading = true;
    view.heading = _arenaChoice.target;
  }
  return view;
}

void SteeringBot::StepArena(const LevelObserver& level, float dt) {
  const engine::Joystick* joystick = level.joystick();
  const engine::Transform* body = level.body();
  const auto* zone = joystick ? joystick->GetComponent<engine::RectTransform>() : nullptr;
  const engine::RectTransform* background = joystick ? joystick->background() : nullptr;
  if (!_onStick && _down) {
    // Still the road's finger: the joystick only follows a finger that lands on it.
    Release();
    return;
  }
  // The zone is null whenever the joystick is, so testing it first protects the call on the
  // joystick.
  if (!zone || !body || !joystick->isActiveAndEnabled()) {
    LiftFinger();
    _onStick = false;
    return;
  }
  for (Skipped& s : _skipped) s.seconds -= dt;
  std::erase_if(_skipped, [](const Skipped& s) { return s.seconds <= 0; });

  // A player glances at the arena a few times a second, not every frame.
  _lookIn -= dt;
  // Between looks the last choice stands, while the finger below is still handled on every step.
  if (_lookIn <= 0) {
    _lookIn = 0.1f;
    const ArenaChoice previous = _arenaChoice;
    _arenaChoice = _arenaPlan.Choose(LookAtArena(level));
    // Looks come every 0.1 s; if an unchanged target restarted the timer, it would never reach the
    // 2.5 s below.
    const bool sameFood = previous.goal == ArenaChoice::Goal::Food && _arenaChoice.goal == ArenaChoice::Goal::Food &&
                          engine::Vector2::Distance(previous.target, _arenaChoice.target) < 0.5f;
    if (!sameFood) {
      _progressTimer = 0;
      _progressFrom = Ground(body->position());
    }
  }
  // Held against a wall or a corner on the way to a building: try another one.
  if (_arenaChoice.goal == ArenaChoice::Goal::Food) {
    _progressTimer += dt;
    if (_progressTimer > 2.5f) {
      // Less than 1 moved in 2.5 s puts this building aside for 6 s, during which LookAtArena
      // leaves it out of the food. Either way the next stretch is measured from here.
      if (engine::Vector2::Distance(Ground(body->position()), _progressFrom) < 1.0f)
        _skipped.push_back({_arenaChoice.target, 6.0f});
      _progressTimer = 0;
      _progressFrom = Ground(body->position());
    }
  }

  const engine::Vector2 d = _arenaChoice.direction;
  // Compares the square, so a direction shorter than 0.001 counts as none and the joystick is let
  // go.
  if (d.sqrMagnitude() < 1e-6f) {
    LiftFinger();
    _onStick = false;
    return;
  }
  if (!_down) {
    // The thumb goes down in the middle of the joystick's area; the joystick comes to it.
    const engine::Rect r = zone->worldRect();
    _stick = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    Press(_stick);
    // Marks the press as the joystick's own; without it the check at the top would release the
    // finger on the next step.
    _onStick = true;
    return;
  }
  float reach = 60;
  // Stops at 90% of the background's half width: 200 wide gives 90 for a direction of length 1.
  // Without a background the 60 above applies.
  if (background) reach = background->worldRect().width * 0.5f * 0.9f;
  // Joystick up is the arena's +z, right is +x.
  MoveTo(_stick + d * reach);
}

}  // namespace game
