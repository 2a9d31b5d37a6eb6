#pragma once
// The arena power counter of a creature (the monster and every rival): one per building or
// rival eaten. Each one eaten also makes the creature bigger, until it is big enough that
// further growth would only fill the screen.
#include <game/monster/BodyContracts.h>

#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

namespace game {

class IOSize final : public engine::Component, public IArenaPower {
  ENGINE_TYPE(IOSize)
 public:
  /// The counter or the size changed.
  engine::Event<IOSize> Changed;
  /// The creature was eaten; it stays in place (it shrinks away on its own).
  engine::Event<IOSize, IOSize*> Destroyed;

  void Fields(engine::FieldVisitor& f) override;

  /// Counts one eaten thing and, below the size limit, multiplies the local scale by
  /// `factor` (typically 1.05).
  void Increase(float factor) override;
  /// Only raises Destroyed.
  void Destroy();

  int Value() const { return _value; }
  void SetValue(int value) { _value = value; }
  engine::Color Color() const { return _color; }
  bool IsPlayer() const { return _isPlayer; }

  /// Local x scale from which a creature stops growing visibly.
  static constexpr float MaxScale = 9.0f;

 private:
  engine::Color _color = engine::Color::white();
  bool _isPlayer = false;
  int _value = 1;
};

}  // namespace game
