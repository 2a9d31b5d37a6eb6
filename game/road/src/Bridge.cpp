/*
 * Slides a bridge vertically between an open and a closed height. SwitchState flips the recorded
 * state and animates to it, while Open and Close go straight to Move, where every slide starts.
 */
#include <game/road/Bridge.h>

#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/tween/TransformTweens.h>

namespace game {

void Bridge::Fields(engine::FieldVisitor& f) {
  f("_startState", _startState)("_moveDuration", _moveDuration)("_downOffsetY", _downOffsetY);
}

void Bridge::OnFirstFrame() {
  // The height is read before the first move, while the bridge still stands where the scene put
  // it.
  _baseY = transform()->position().y;
  _currentState = _startState;
  // Duration 0 puts the bridge in its starting state without a timed slide.
  AnimateState(0);
}

void Bridge::SwitchState() {
  _currentState = _currentState == State::Open ? State::Closed : State::Open;
  AnimateState(_moveDuration);
}

void Bridge::AnimateState(float duration) { Move(_currentState == State::Open ? OpenY() : ClosedY(), duration); }

void Bridge::Open(float duration) { Move(OpenY(), duration); }

void Bridge::Close(float duration) { Move(ClosedY(), duration); }

void Bridge::Move(float endPositionY, float duration) {
  // A slide still running is stopped first, or two tweens would pull the height to different
  // targets.
  _tween.Kill();
  engine::Transform* t = transform();
  // The tween dies with the transform, so the completion never outlives the bridge.
  _tween = engine::TransformTweens::MoveAxis(t, engine::TransformTweens::Axis::Y, endPositionY, duration)
               .SetEase(engine::Ease::Linear)
               .OnComplete([t, endPositionY] {
                 // The position is read afresh, so only y changes when the bridge settles.
                 engine::Vector3 p = t->position();
                 p.y = endPositionY - SettleDepth;
                 t->SetPosition(p);
               });
}

}  // namespace game

using game::Bridge;
ENGINE_REGISTER_COMPONENT(Bridge)
ENGINE_REGISTER_METHOD(Bridge, SwitchState)
