/*
 * Keeps the monster's size as one number and applies it as a uniform scale.
 */
#include <game/monster/Size.h>

#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/math/Mathf.h>

namespace game {

void Size::Fields(engine::FieldVisitor& f) {
  f("_minValue", _minValue)("_maxValue", _maxValue);
  // Lowers a minimum that exceeds the maximum, so that Clamp gets a valid range.
  if (_minValue > _maxValue) _minValue = _maxValue;
}

void Size::OnCreated() { _value = transform()->localScale().x; }

float Size::Fraction() const { return _maxValue > 0 ? _value / _maxValue : 0.0f; }

void Size::ChangeValue(float value) {
  _value = engine::Mathf::Clamp(value, _minValue, _maxValue);
  transform()->SetLocalScale(engine::Vector3::one() * _value);
  // Raised on each call, even if clamping left the value unchanged.
  ValueChanged.Raise();
}

}  // namespace game

using game::Size;
ENGINE_REGISTER_COMPONENT(Size)
