#pragma once
// The overlay's built-in windows, drawn with ImGui inside a frame the overlay opened.
#include <engine/core/Object.h>

#include <string>

namespace engine {
class GameObject;
class InspectorModel;
class SceneTreeModel;
class FrameTimeHistory;
class TimeControl;
class World;
}  // namespace engine

namespace engine::detail {

struct OverlayWindows {
  bool hierarchy = true;
  bool inspector = true;
};

/// Frame rate, the frame-time graph, time controls, scene reload and the window toggles.
/// Returns true when a scene reload was asked for.
bool DrawMainWindow(const FrameTimeHistory& frames, TimeControl& time, OverlayWindows& windows,
                    const std::string& reloadStatus);
/// The loaded scenes' objects; a click selects.
void DrawHierarchyWindow(World& world, SceneTreeModel& tree, Ref<GameObject>& selection, bool* open);
/// The selected object's active flag, transform and every component's editor fields.
void DrawInspectorWindow(GameObject* selection, InspectorModel& model, bool* open);
/// One window per panel game code added.
void DrawGamePanels();

}  // namespace engine::detail
