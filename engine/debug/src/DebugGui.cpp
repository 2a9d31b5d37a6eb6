/*
 * Forwards immediate-mode widget calls to Dear ImGui while an overlay frame is open, and otherwise
 * does nothing. Each call first asks active(), whose flag DebugOverlay::NewFrame raises and Render
 * lowers. Outside a frame the widgets return false and leave the caller's value untouched, so
 * false means either no change or no frame.
 */
#include <engine/debug/DebugGui.h>

#include "OverlayFrame.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

namespace engine {

// A function-local static gives the overlay and the widgets one shared flag without exposing it in
// a public header.
bool& detail::OverlayFrameOpen() {
  static bool open = false;
  return open;
}

bool DebugGui::active() { return detail::OverlayFrameOpen() && ImGui::GetCurrentContext() != nullptr; }

void DebugGui::Text(std::string_view text) {
  if (active()) ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

bool DebugGui::Button(const char* label) { return active() && ImGui::Button(label); }

bool DebugGui::Button(const char* label, float width, float height) {
  return active() && ImGui::Button(label, ImVec2(width, height));
}

bool DebugGui::InputText(const char* label, std::string& text) { return active() && ImGui::InputText(label, &text); }

bool DebugGui::InputText(const char* label, std::string& text, float width, float height) {
  if (!active()) return false;
  // A text field's height is the font's plus the frame padding, so the padding makes it up.
  const float padY = std::max(0.0f, (height - ImGui::GetFontSize()) * 0.5f);
  // With a 13 pixel font and a height of 30, padY is 8.5 above and below. A height under the font
  // size gives 0, so the box stays as tall as the text. The push needs its matching pop below, or
  // later widgets inherit the padding.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, padY));
  ImGui::SetNextItemWidth(width);
  const bool changed = ImGui::InputText(label, &text);
  ImGui::PopStyleVar();
  return changed;
}

bool DebugGui::InputInt(const char* label, int& value) { return active() && ImGui::InputInt(label, &value); }

bool DebugGui::InputFloat(const char* label, float& value) { return active() && ImGui::InputFloat(label, &value); }

bool DebugGui::Checkbox(const char* label, bool& value) { return active() && ImGui::Checkbox(label, &value); }

bool DebugGui::SliderFloat(const char* label, float& value, float min, float max) {
  return active() && ImGui::SliderFloat(label, &value, min, max);
}

void DebugGui::SameLine() {
  if (active()) ImGui::SameLine();
}

void DebugGui::SetCursor(float x, float y) {
  if (active()) ImGui::SetCursorPos(ImVec2(x, y));
}

void DebugGui::Separator() {
  if (active()) ImGui::Separator();
}

}  // namespace engine
