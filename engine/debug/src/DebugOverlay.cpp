#include <engine/debug/DebugOverlay.h>
#include <engine/debug/FrameTimeHistory.h>
#include <engine/debug/InspectorModel.h>
#include <engine/debug/SceneReloader.h>
#include <engine/debug/SceneTreeModel.h>
#include <engine/debug/TimeControl.h>

#include "OverlayFrame.h"
#include "OverlayViews.h"
#include "PanelRegistry.h"

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

namespace engine {
namespace {

// A world outlives or predeceases the overlay: the link tells the overlay whether the
// world's hooks still exist, and tells the hooks whether the overlay does.
struct WorldLink {
  DebugOverlay* overlay = nullptr;
  bool worldAlive = true;
};

class OverlayWorldLinks final : public WorldExtension {
 public:
  std::vector<std::shared_ptr<WorldLink>> links;
  ~OverlayWorldLinks() override {
    for (auto& l : links) l->worldAlive = false;
  }
};

bool IsToggleKey(SDL_Keycode k) { return k == SDLK_F1 || k == SDLK_BACKQUOTE; }

bool IsRelease(Uint32 type) { return type == SDL_KEYUP || type == SDL_MOUSEBUTTONUP || type == SDL_FINGERUP; }

// "Root/Child/Name" in `scene`, or null.
GameObject* FindByPath(Scene* scene, const std::string& path) {
  size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (GameObject* root : scene->roots()) {
    if (root->name() != rootName) continue;
    if (slash == std::string::npos) return root;
    if (Transform* t = root->transform()->Find(std::string_view(path).substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

}  // namespace

struct DebugOverlay::Impl {
  SDL_Window* window = nullptr;
  DebugOverlayOptions options;
  bool platformReady = false;
  bool rendererReady = false;
  bool visible = false;
  bool frameOpen = false;

  FrameTimeHistory frames;
  TimeControl time;
  SceneReloader reloader;
  bool reloadRequested = false;
  std::string reloadStatus;
  SceneTreeModel tree;
  InspectorModel inspector;
  Ref<GameObject> selection;
  detail::OverlayWindows windows;

  World* world = nullptr;
  std::shared_ptr<WorldLink> link;
  int reloadHook = -1;
  int renderHook = -1;

  bool filterInstalled = false;
  SDL_EventFilter previousFilter = nullptr;
  void* previousFilterData = nullptr;
  SDL_threadID mainThread = 0;

  static int SDLCALL Filter(void* data, SDL_Event* e) {
    auto* self = static_cast<DebugOverlay*>(data);
    Impl& im = *self->_impl;
    if (im.previousFilter && !im.previousFilter(im.previousFilterData, e)) return 0;
    // SDL may push events from other threads; ImGui is only touched on the main one.
    if (SDL_ThreadID() != im.mainThread) return 1;
    return self->ProcessEvent(e) ? 0 : 1;
  }
};

DebugOverlay::DebugOverlay() : _impl(std::make_unique<Impl>()) {}

std::unique_ptr<DebugOverlay> DebugOverlay::Create(void* nativeWindow, void* nativeContext,
                                                   const DebugOverlayOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<DebugOverlay> {
    Log::Warning("Debug overlay not available: " + why);
    if (error) *error = why;
    return nullptr;
  };
  if (!nativeWindow || !nativeContext) return fail("no window or GL context (headless runs have none)");
  if (ImGui::GetCurrentContext()) return fail("another debug overlay exists");

  std::unique_ptr<DebugOverlay> overlay(new DebugOverlay());
  Impl& im = *overlay->_impl;
  im.window = static_cast<SDL_Window*>(nativeWindow);
  im.options = options;
  im.mainThread = SDL_ThreadID();
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // No imgui.ini in whatever folder the game was started from; the layout starts fresh each run.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Alpha = 0.95f;

  if (SDL_GL_MakeCurrent(im.window, static_cast<SDL_GLContext>(nativeContext)) != 0)
    return fail(std::string("cannot make the GL context current: ") + SDL_GetError());
  im.platformReady = ImGui_ImplSDL2_InitForOpenGL(im.window, nativeContext);
  if (!im.platformReady) return fail("the SDL backend did not start");
  im.rendererReady = ImGui_ImplOpenGL3_Init("#version 300 es");
  if (!im.rendererReady) return fail("the GL ES 3 backend did not start");

  if (options.interceptEvents) {
    SDL_GetEventFilter(&im.previousFilter, &im.previousFilterData);
    SDL_SetEventFilter(&Impl::Filter, overlay.get());
    im.filterInstalled = true;
  }
  im.visible = options.startVisible;
  Log::Message("Debug overlay ready (F1 or ` shows it)");
  return overlay;
}

DebugOverlay::~DebugOverlay() {
  Impl& im = *_impl;
  Detach();
  if (im.filterInstalled) {
    SDL_EventFilter current = nullptr;
    void* data = nullptr;
    // Only put the old filter back if nobody replaced ours meanwhile.
    if (SDL_GetEventFilter(&current, &data) && current == &Impl::Filter && data == this)
      SDL_SetEventFilter(im.previousFilter, im.previousFilterData);
  }
  if (im.frameOpen) ImGui::EndFrame();
  detail::OverlayFrameOpen() = false;
  if (im.rendererReady) ImGui_ImplOpenGL3_Shutdown();
  if (im.platformReady) ImGui_ImplSDL2_Shutdown();
  if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
}

void DebugOverlay::Attach(World& world) {
  Detach();
  Impl& im = *_impl;
  im.world = &world;
  im.link = std::make_shared<WorldLink>();
  im.link->overlay = this;
  auto& links = world.Extension<OverlayWorldLinks>().links;
  std::erase_if(links, [](const auto& l) { return l->overlay == nullptr; });
  links.push_back(im.link);
  // The hooks hold the link, not the overlay, and do nothing after their call returns: a
  // reload inside the first one may add hooks and move the closure that is running.
  // The reload runs before the every-frame callbacks rather than at the very start of the
  // frame: by then the frame has handed out its first-frame callbacks, and the world keeps
  // the components waiting for one as plain pointers that a reload would leave dangling.
  auto link = im.link;
  im.reloadHook = world.AddHook(FramePhase::Update, [link] {
    if (link->overlay) link->overlay->RunPendingReload();
  }, -1000);
  // After the scene (order 0) and the UI (100).
  im.renderHook = world.AddHook(FramePhase::Render, [link] {
    if (link->overlay) link->overlay->EndOfFrame();
  }, 1000);
  im.reloader.Snapshot();
}

void DebugOverlay::Detach() {
  Impl& im = *_impl;
  if (!im.link) return;
  im.link->overlay = nullptr;
  if (im.link->worldAlive) {
    im.world->RemoveHook(im.reloadHook);
    im.world->RemoveHook(im.renderHook);
    // Leaves the game running as it found it.
    im.time.Resume();
  }
  im.link.reset();
  im.world = nullptr;
  im.reloadRequested = false;
}

bool DebugOverlay::ProcessEvent(const void* sdlEvent) {
  if (!sdlEvent) return false;
  const auto* e = static_cast<const SDL_Event*>(sdlEvent);
  Impl& im = *_impl;
  if ((e->type == SDL_KEYDOWN || e->type == SDL_KEYUP) && IsToggleKey(e->key.keysym.sym)) {
    if (e->type == SDL_KEYDOWN && !e->key.repeat) Toggle();
    return true;
  }
  bool release = IsRelease(e->type);
  // Releases reach ImGui even while hidden, so nothing stays held down when it shows again.
  if (!im.visible) {
    if (release) ImGui_ImplSDL2_ProcessEvent(e);
    return false;
  }
  ImGui_ImplSDL2_ProcessEvent(e);
  if (release) return false;
  // What ImGui wants is known from the last frame it drew: the window under the pointer, the
  // focused text field.
  const ImGuiIO& io = ImGui::GetIO();
  switch (e->type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
      return io.WantCaptureKeyboard;
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
      return io.WantTextInput;
    default:
      return false;
  }
}

bool DebugOverlay::IsVisible() const { return _impl->visible; }

void DebugOverlay::SetVisible(bool visible) { _impl->visible = visible; }

void DebugOverlay::Toggle() { _impl->visible = !_impl->visible; }

void DebugOverlay::NewFrame() {
  Impl& im = *_impl;
  if (!im.visible || im.frameOpen) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The backend times frames on the wall clock; the game's own frame time is the one to show.
  float dt = Time::unscaledDeltaTime();
  ImGui::GetIO().DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  ImGui::NewFrame();
  im.frameOpen = true;
  detail::OverlayFrameOpen() = true;
  BuildWindows();
}

void DebugOverlay::Render() {
  Impl& im = *_impl;
  if (!im.frameOpen) return;
  ImGui::Render();
  im.frameOpen = false;
  detail::OverlayFrameOpen() = false;
  // On top of whatever the last pass drew into, on the screen.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::Draw() {
  NewFrame();
  Render();
}

void DebugOverlay::BuildWindows() {
  Impl& im = *_impl;
  if (detail::DrawMainWindow(im.frames, im.time, im.windows, im.reloadStatus)) RequestSceneReload();
  World* world = World::Current();
  if (world && im.windows.hierarchy) detail::DrawHierarchyWindow(*world, im.tree, im.selection, &im.windows.hierarchy);
  if (im.windows.inspector) detail::DrawInspectorWindow(im.selection.get(), im.inspector, &im.windows.inspector);
  detail::DrawGamePanels();
}

void DebugOverlay::RunPendingReload() {
  Impl& im = *_impl;
  if (!im.reloadRequested || !im.world) return;
  im.reloadRequested = false;
  World& world = *im.world;
  GameObject* selected = im.selection.get();
  std::string selectedPath = selected && selected->scene() == world.activeScene() ? selected->path() : "";
  std::string name = world.activeScene()->name();
  std::string error;
  if (im.reloader.ReloadNow(world, &error)) {
    im.reloadStatus = "Reloaded '" + name + "', " + std::to_string(im.reloader.unloaded().size()) +
                      " changed asset(s) read again";
    if (!im.reloader.kept().empty())
      im.reloadStatus += "; " + std::to_string(im.reloader.kept().size()) + " kept (held by the persistent scene)";
  } else {
    im.reloadStatus = "Reload failed: " + error;
  }
  // The same object in the new copy of the scene, so a tweak-and-reload loop keeps its place.
  if (!selectedPath.empty()) im.selection.Reset(FindByPath(world.activeScene(), selectedPath));
}

void DebugOverlay::EndOfFrame() {
  Impl& im = *_impl;
  im.frames.Add(Time::unscaledDeltaTime());
  im.time.EndFrame();
  Draw();
}

void DebugOverlay::Select(GameObject* object) { _impl->selection.Reset(object); }

GameObject* DebugOverlay::selection() const { return _impl->selection.get(); }

void DebugOverlay::RequestSceneReload() {
  Impl& im = *_impl;
  if (im.world) im.reloadRequested = true;
  else im.reloadStatus = "Reload needs the overlay attached to a world";
}

const FrameTimeHistory& DebugOverlay::frameTimes() const { return _impl->frames; }

TimeControl& DebugOverlay::timeControl() { return _impl->time; }

SceneReloader& DebugOverlay::sceneReloader() { return _impl->reloader; }

int DebugOverlay::AddPanel(std::string name, std::function<void()> draw) {
  return detail::PanelRegistry::Add(std::move(name), std::move(draw));
}

bool DebugOverlay::Exists() { return ImGui::GetCurrentContext() != nullptr; }

int DebugOverlay::AddPanel(std::string name, std::function<void()> draw, const DebugPanelRect& rect) {
  return detail::PanelRegistry::Add(std::move(name), std::move(draw), rect.x, rect.y, rect.width, rect.height);
}

void DebugOverlay::RemovePanel(int id) { detail::PanelRegistry::Remove(id); }

std::vector<std::string> DebugOverlay::PanelNames() { return detail::PanelRegistry::Names(); }

}  // namespace engine
