#pragma once
// Forward declarations for headers that only pass the monster's types around.

namespace game {
class Size;
class Increaser;
class IncreaseEffects;
class Reincarnator;
struct ReincarnationStage;
class ReincarnationEffects;
class Shape;
class IRunAudio;
class IRoadMovementEvents;
class IStateSwitcher;
class State;
class IdleState;
class MoveState;
class AttackState;
class GlormStateMachine;
class Transition;
class RoadTransition;
class StartMoveTransition;
class EndMoveTransition;
class SplittedRoadStartTransition;
class SplittedRoadEndTransition;
class FighterTransition;
class EndFightTransition;
class ReviveTransition;
}  // namespace game
