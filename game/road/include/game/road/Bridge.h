#pragma once
// A bridge that rises into place (open) or sinks out of the way (closed). It starts in the
// state the level designer gave it, placed there at once; a floor button flips it later.
// Every move ends a little below the target height, so the deck sits flush with the road
// surface rather than on top of it.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/tween/Tween.h>

#include <cstdint>

namespace game {

class Bridge final : public engine::Component {
  ENGINE_TYPE(Bridge)
 public:
  enum class State : int32_t { Open = 0, Closed = 1 };

  /// How far below the target height a finished move leaves the deck, metres.
  static constexpr float SettleDepth = 0.14f;

  void Fields(engine::FieldVisitor& f) override;
  void OnFirstFrame() override;

  /// Flips the state and moves there over `_moveDuration`.
  void SwitchState();
  /// Moves to the current state's height over `duration` seconds (0: in this frame).
  void AnimateState(float duration);
  void Open(float duration);
  void Close(float duration);
  /// Tweens the world height to `endPositionY` (linear), then settles SettleDepth lower.
  void Move(float endPositionY, float duration);

  State CurrentState() const { return _currentState; }
  float MoveDuration() const { return _moveDuration; }
  float BaseY() const { return _baseY; }

 private:
  float OpenY() const { return _baseY; }
  float ClosedY() const { return _baseY - _downOffsetY; }

  State _startState = State::Open;
  float _moveDuration = 1.5f;
  float _downOffsetY = 25;

  float _baseY = 0;
  State _currentState = State::Open;
  engine::Tween _tween;
};

}  // namespace game
