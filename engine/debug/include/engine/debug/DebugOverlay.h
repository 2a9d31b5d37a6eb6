#pragma once
// The desktop debug overlay (Dear ImGui over the game's GL ES context): frame rate and a
// frame-time graph, the object tree of the loaded scenes, an inspector over the selected
// object's editor fields with live edits, time scale / pause / single-frame step, reload of
// the active scene from disk, and panels that game code adds. F1 or the backquote key shows
// and hides it. Desktop only: the phone build leaves this module out.
//
// In the frame loop:
//   auto overlay = DebugOverlay::Create(device->nativeWindow(), device->nativeContext());
//   if (overlay) overlay->Attach(world);   // draws after the scene in every render phase
//   ... DesktopInput::Pump(window); world.Frame(dt); device->Present();
// By default the overlay watches SDL's event queue itself (an event filter), so whoever drains
// the queue needs no extra call; clicks and keys it uses never reach the game.
#include <engine/debug/fwd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;
class SceneReloader;

/// Where a panel sits, in screen pixels from the top-left corner.
struct DebugPanelRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct DebugOverlayOptions {
  /// Installs an SDL event filter (chained to any filter already set) that feeds the overlay
  /// and drops the events it consumes. SDL discards the events still queued when a filter is
  /// set, so create the overlay before the first frame. Turn off when the caller pumps SDL
  /// itself and calls ProcessEvent.
  bool interceptEvents = true;
  bool startVisible = false;
};

class DebugOverlay {
 public:
  /// `nativeWindow` is an SDL_Window*, `nativeContext` its SDL_GLContext, current on this
  /// thread (RenderDevice::nativeWindow/nativeContext). Null with a reason when either is
  /// null, when another overlay exists, or when the GL backend cannot start. Destroy the
  /// overlay before the device: its GL objects live in that context.
  static std::unique_ptr<DebugOverlay> Create(void* nativeWindow, void* nativeContext,
                                              const DebugOverlayOptions& options = {},
                                              std::string* error = nullptr);
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  /// Hooks into `world`: frame times and the time control's step are kept every frame, the
  /// overlay draws after the scene and the UI in the render phase, and a requested scene
  /// reload runs in the next frame, before its every-frame callbacks. A later Attach moves
  /// to the new world.
  void Attach(World& world);
  void Detach();

  /// One SDL_Event (passed as `const SDL_Event*`, so callers need no SDL header). True when
  /// the overlay used it and the game should not see it: the toggle keys, and clicks, wheel
  /// and keys over or focused on an overlay window. Button and key releases always pass.
  bool ProcessEvent(const void* sdlEvent);

  /// True while an overlay exists in this process (a window run made one).
  static bool Exists();

  bool IsVisible() const;
  void SetVisible(bool visible);
  void Toggle();

  /// Builds and draws the overlay into the current framebuffer now (Attach does this in the
  /// render phase). Does nothing while hidden.
  void Draw();
  /// Draw in two halves, for callers that add their own ImGui-free widgets in between
  /// through DebugGui.
  void NewFrame();
  void Render();

  /// The object the inspector shows (null clears).
  void Select(GameObject* object);
  GameObject* selection() const;
  /// Asks for the active scene to be reloaded from disk early in the next frame (needs Attach).
  void RequestSceneReload();

  const FrameTimeHistory& frameTimes() const;
  TimeControl& timeControl();
  SceneReloader& sceneReloader();

  /// A panel drawn while the overlay shows, in its own window titled `name`; `draw` lays it
  /// out with DebugGui. Works before any overlay exists (game code registers from its
  /// components). Returns an id for RemovePanel.
  static int AddPanel(std::string name, std::function<void()> draw);
  /// A panel fixed at `rect`, without title bar or padding, so its widgets are placed by
  /// DebugGui::SetCursor relative to the rect's corner.
  static int AddPanel(std::string name, std::function<void()> draw, const DebugPanelRect& rect);
  static void RemovePanel(int id);
  static std::vector<std::string> PanelNames();

 private:
  DebugOverlay();
  void RunPendingReload();
  void EndOfFrame();
  void BuildWindows();
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
