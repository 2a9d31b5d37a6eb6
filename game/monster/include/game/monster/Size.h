#pragma once
// The monster's size: one number that is also its uniform scale, kept inside
// [_minValue, _maxValue].
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Size : public engine::Component {
  ENGINE_TYPE(Size)
 public:
  engine::Event<Size> ValueChanged;

  /// Also keeps the bounds in order: a minimum above the maximum is lowered to it.
  void Fields(engine::FieldVisitor& f) override;
  /// The starting size is the object's local scale (x).
  void OnCreated() override;

  float Value() const { return _value; }
  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  /// Value() over MaxValue(): 0..1, or 0 with a non-positive maximum.
  float Fraction() const;

  /// Clamps, scales the object to the new size and raises ValueChanged.
  void ChangeValue(float value);

 private:
  float _minValue = 0.3f;
  float _maxValue = 3.0f;
  float _value = 1.0f;
};

}  // namespace game
