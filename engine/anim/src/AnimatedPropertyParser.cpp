/*
 * Turns the property text of a clip curve into a target and a component index. The word "active"
 * is matched first; other text is split at its last dot and the part before it looked up among the
 * transform properties. Whatever matches neither becomes a named float.
 */
#include "AnimatedPropertyParser.h"

namespace engine::anim_detail {
namespace {

int ComponentIndex(std::string_view suffix, bool allowW) {
  if (suffix == "x") return 0;
  if (suffix == "y") return 1;
  if (suffix == "z") return 2;
  if (allowW && suffix == "w") return 3;
  return -1;
}

}  // namespace

ParsedProperty ParseAnimatedProperty(std::string_view text) {
  ParsedProperty parsed;
  if (text == "active") {
    parsed.property = AnimatedProperty::Active;
    return parsed;
  }
  size_t dot = text.rfind('.');
  if (dot != std::string_view::npos) {
    std::string_view base = text.substr(0, dot);
    std::string_view suffix = text.substr(dot + 1);
    struct Known {
      std::string_view name;
      AnimatedProperty property;
      RotationForm rotation;
    };
    static constexpr Known known[] = {
        {"localPosition", AnimatedProperty::LocalPosition, RotationForm::None},
        {"localScale", AnimatedProperty::LocalScale, RotationForm::None},
        {"localEulerAngles", AnimatedProperty::LocalRotation, RotationForm::Euler},
        {"localRotation", AnimatedProperty::LocalRotation, RotationForm::Quaternion},
    };
    for (const Known& k : known) {
      if (base != k.name) continue;
      // Only the quaternion form accepts w: "localRotation.w" gives component 3, while
      // "localPosition.w" gives -1 and ends up as a named float.
      int component = ComponentIndex(suffix, k.rotation == RotationForm::Quaternion);
      if (component < 0) break;
      parsed.property = k.property;
      parsed.component = component;
      parsed.rotation = k.rotation;
      return parsed;
    }
  }
  parsed.property = AnimatedProperty::Float;
  // A view into the caller's text, which must outlive the result.
  parsed.floatName = text;
  return parsed;
}

}  // namespace engine::anim_detail
