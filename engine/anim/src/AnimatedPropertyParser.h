#pragma once
// Splits a clip curve's property text into what the binding resolves and which component it drives.
#include <engine/anim/IAnimationBinding.h>

#include <string_view>

namespace engine::anim_detail {

enum class RotationForm : uint8_t { None, Euler, Quaternion };

struct ParsedProperty {
  AnimatedProperty property = AnimatedProperty::Float;
  int component = 0;  ///< 0..3 = x, y, z, w
  RotationForm rotation = RotationForm::None;
  std::string_view floatName;  ///< the whole text for a named float
};

/// Never fails: text that names no transform component is a named float.
ParsedProperty ParseAnimatedProperty(std::string_view text);

}  // namespace engine::anim_detail
