#pragma once
// Forward declarations of the debug tools, for headers that only hold them.

namespace engine {

class DebugGui;
class DebugOverlay;
struct DebugOverlayOptions;
class FrameTimeHistory;
class InspectorModel;
struct FieldRow;
struct FieldValue;
enum class FieldKind;
class SceneReloader;
class SceneTreeModel;
struct SceneTreeRow;
class TimeControl;

}  // namespace engine
