#pragma once
// Widgets for panels added with DebugOverlay::AddPanel, so game code lays them out without
// touching the GUI library. Valid only while a panel is being drawn; elsewhere every call
// does nothing and returns false.
#include <string>
#include <string_view>

namespace engine {

class DebugGui {
 public:
  static void Text(std::string_view text);
  /// True in the frame the button is pressed.
  static bool Button(const char* label);
  /// A button of `width` × `height` pixels.
  static bool Button(const char* label, float width, float height);
  /// The input widgets return true in the frame their value changed.
  static bool InputText(const char* label, std::string& text);
  /// A one-line text field of `width` × `height` pixels (a label starting "##" shows no text).
  static bool InputText(const char* label, std::string& text, float width, float height);
  static bool InputInt(const char* label, int& value);
  static bool InputFloat(const char* label, float& value);
  static bool Checkbox(const char* label, bool& value);
  static bool SliderFloat(const char* label, float& value, float min, float max);
  /// The next widget goes on the same line as the last one.
  static void SameLine();
  /// The next widget's top-left corner, in pixels from the panel's own corner.
  static void SetCursor(float x, float y);
  static void Separator();
  /// True between the overlay's NewFrame and Render.
  static bool active();
};

}  // namespace engine
