/*
 * Draws the main debug window and the windows of the registered panels. Time controls act on
 * TimeControl at once and the checkboxes flip flags in place, but a scene reload is only reported
 * through the return value, leaving the caller to run it. A panel's shown flag joins the two
 * passes: the checkbox here and the close button of a panel window both write it, and the panel
 * pass reads it.
 */
#include "OverlayViews.h"
#include "PanelRegistry.h"

#include <engine/core/World.h>
#include <engine/debug/FrameTimeHistory.h>
#include <engine/debug/TimeControl.h>

#include <imgui.h>

#include <algorithm>

namespace engine::detail {
namespace {

// Callback through which PlotLines fetches sample i: the untyped pointer is the history passed
// below, and 0.016 seconds becomes 16.
float MillisecondsAt(void* data, int i) {
  return static_cast<const FrameTimeHistory*>(data)->At(static_cast<size_t>(i)) * 1000.0f;
}

void DrawFrameTimes(const FrameTimeHistory& frames) {
  ImGui::Text("%.1f fps   %.2f ms   worst %.2f ms", frames.framesPerSecond(), frames.averageSeconds() * 1000.0f,
              frames.maxSeconds() * 1000.0f);
  // Scaled to the worst frame, but never below a 60 fps frame, so a steady game reads as flat.
  float top = std::max(frames.maxSeconds() * 1000.0f, 1000.0f / 60.0f) * 1.1f;
  // The cast is there because PlotLines takes a non-const void pointer; the callback only reads.
  // For the scale, a worst frame of 10 ms gives a top of about 18.3, one of 40 ms gives 44.
  ImGui::PlotLines("##frames", &MillisecondsAt, const_cast<FrameTimeHistory*>(&frames),
                   static_cast<int>(frames.count()), 0, "frame ms", 0.0f, top, ImVec2(-1, 60));
}

void DrawTime(TimeControl& time) {
  float scale = time.scale();
  // While paused this shows and changes the scale that Resume will restore, so moving the slider
  // does not unfreeze the game.
  if (ImGui::SliderFloat("Time scale", &scale, 0.0f, 4.0f, "%.2f")) time.SetScale(scale);
  if (time.paused()) {
    if (ImGui::Button("Resume")) time.Resume();
    ImGui::SameLine();
    if (ImGui::Button("Step frame")) time.StepFrame();
  } else if (ImGui::Button("Pause")) {
    time.Pause();
  }
  ImGui::SameLine();
  if (ImGui::Button("x1")) time.SetScale(1.0f);
}

}  // namespace

bool DrawMainWindow(const FrameTimeHistory& frames, TimeControl& time, OverlayWindows& windows,
                    const std::string& reloadStatus) {
  bool reload = false;
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(310, 310), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Debug (F1)")) {
    ImGui::End();
    return false;
  }
  DrawFrameTimes(frames);
  ImGui::Separator();
  DrawTime(time);
  ImGui::Separator();
  const std::string& scene = SceneManager::activeSceneName();
  ImGui::Text("Scene: %s", scene.empty() ? "(none)" : scene.c_str());
  if (ImGui::Button("Reload scene from disk")) reload = true;
  if (!reloadStatus.empty()) ImGui::TextWrapped("%s", reloadStatus.c_str());
  ImGui::Separator();
  ImGui::Checkbox("Hierarchy", &windows.hierarchy);
  ImGui::SameLine();
  ImGui::Checkbox("Inspector", &windows.inspector);
  PanelRegistry::ForEach([](DebugPanel& p) {
    // Two panels may share a name; the id keeps their checkboxes apart.
    ImGui::PushID(p.id);
    ImGui::Checkbox(p.name.c_str(), &p.shown);
    ImGui::PopID();
  });
  ImGui::End();
  return reload;
}

void DrawGamePanels() {
  PanelRegistry::ForEach([](DebugPanel& p) {
    // Skips hidden panels and those added with an empty function, which would throw when called.
    if (!p.shown || !p.draw) return;
    if (p.placed()) {
      // Set on every frame, so the window follows the panel's rectangle; NoSavedSettings keeps
      // ImGui from storing it.
      ImGui::SetNextWindowPos(ImVec2(p.x, p.y), ImGuiCond_Always);
      ImGui::SetNextWindowSize(ImVec2(p.width, p.height), ImGuiCond_Always);
      ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
      const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoSavedSettings;
      if (ImGui::Begin(p.title.c_str(), nullptr, flags)) p.draw();
      ImGui::End();
      ImGui::PopStyleVar();
      // Leaves only this callback; the walk goes on with the next panel.
      return;
    }
    ImGui::SetNextWindowSize(ImVec2(260, 0), ImGuiCond_FirstUseEver);
    // Stacked down the lower right, clear of the built-in windows.
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    float x = std::max(10.0f, screen.x - 270.0f);
    // Steps down 30 pixels per id so new windows do not cover each other. On a 1000 pixel high
    // screen id 3 starts at 640, and id 13 starts there too.
    float y = std::max(10.0f, screen.y * 0.55f) + 30.0f * static_cast<float>(p.id % 10);
    ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_FirstUseEver);
    if (ImGui::Begin(p.title.c_str(), &p.shown, ImGuiWindowFlags_AlwaysAutoResize)) p.draw();
    ImGui::End();
  });
}

}  // namespace engine::detail
