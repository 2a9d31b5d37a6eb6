#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/input/DesktopInput.h>
#include <engine/net/HttpClient.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/render/DisplayConnection.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderSystem.h>
#include <engine/services/Services.h>
#include <engine/services/Settings.h>
#include <engine/adview/TestAdOverlay.h>
#include <engine/adview/TestAdSettings.h>
#include <engine/audio/AudioSystem.h>
#include <engine/debug/DebugOverlay.h>
#include <engine/services/TestAdMediation.h>
#include <engine/ui/UISystem.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "DesktopSystemUi.h"
#include "FrameTimer.h"
#include "PointerBridge.h"
#include "Runs.h"
#include "WindowFit.h"

namespace app {
namespace {

// A stall (a breakpoint, a dragged window) must not become one giant simulation step.
constexpr double kMaxFrameSeconds = 0.1;

void TellScreen(engine::RenderDevice& device, engine::TestAdMediation& ads) {
  engine::Vector2Int size{device.width(), device.height()};
  engine::Application::SetScreenSize(size);
  ads.SetScreen(size, engine::Application::safeArea());
}

}  // namespace

int RunWindow(const Options& o) {
  std::string scene = StartScene(o);
  if (scene.empty()) {
    std::fprintf(stderr, "glorm: no scene to start: give --scene NAME or list scenes in content/scenes.json\n");
    return 2;
  }
  // Held until the window is open, so the window comes up on the connection and the driver
  // its size was measured on.
  engine::DisplayConnection display = engine::DisplayConnection::Open();
  if (!display.ok()) {
    std::fprintf(stderr, "glorm: %s\n", display.problem().c_str());
    return 3;
  }
  engine::RenderDeviceDef def;
  def.backend = engine::RenderBackend::Window;
  engine::Vector2Int size = o.sizeGiven ? engine::Vector2Int{o.width, o.height}
                                        : FitWindow({o.width, o.height}, display.usableArea());
  def.width = size.x;
  def.height = size.y;
  def.vsync = true;
  def.resizable = true;
  std::string error;
  auto device = engine::RenderDevice::Create(def, &error);
  if (!device) {
    std::fprintf(stderr, "glorm: %s\n", error.c_str());
    return 3;
  }
  engine::Log::Message("glorm: window " + std::to_string(device->width()) + "x" + std::to_string(device->height()) +
                       " on the '" + device->videoDriver() + "' video driver");

  engine::Settings settings = engine::Settings::LoadDefault();
  // The desktop shows test ads out of the box: placeholder units (not secrets) fill what
  // the settings leave unset, and reach the plugin, which reads its settings itself.
  auto filled = engine::TestAdSettings::ApplyDesktopDefaults(settings);
  engine::TestAdSettings::ExportToEnvironment(settings, filled);
  engine::TestAdMediation& ads = engine::Services::InstallDesktop(settings, engine::HttpClient::Main());
  TellScreen(*device, ads);
  engine::Application::SetFocused(true);
  InstallDesktopSystemUi(device->nativeWindow());
  struct RemoveOnExit {
    ~RemoveOnExit() { RemoveDesktopSystemUi(); }
  } removeSystemUi;

  {
    engine::World world;
    engine::AudioSystem::Get().Open(engine::AudioOutput::Device);  // null output when there is no sound card
    engine::RenderSystem::Get().AttachDevice(device.get());
    // After the render system, so the interface draws over the scene.
    engine::UISystem::Current().AttachDevice(device.get());
    PointerBridge pointers(world);
    engine::TestAdOverlay::Install(ads);
    // Before the first event pump: making it drops events still queued.
    std::string overlayError;
    auto debug = engine::DebugOverlay::Create(device->nativeWindow(), device->nativeContext(), {}, &overlayError);
    if (debug) debug->Attach(world);
    else engine::Log::Warning("glorm: no debug overlay: " + overlayError);
    if (!world.LoadSceneNow(scene)) return 2;
    FrameTimer timer, pace;
    int frame = 0;
    while (!engine::Application::quitRequested()) {
      double dt = std::clamp(timer.Lap(), 1e-4, kMaxFrameSeconds);
      pace.Lap();
      engine::DesktopEvents events = engine::DesktopInput::Pump(device->nativeWindow());
      if (events.quit) break;
      if (events.resized) {
        device->SyncSize();
        TellScreen(*device, ads);
      }
      PumpServices(static_cast<float>(dt));
      world.Frame(static_cast<float>(dt));
      device->Present();
      if (o.frames >= 0 && ++frame >= o.frames) break;
      // Vsync paces the loop; a target frame rate caps it where vsync is off or faster.
      if (int fps = engine::Time::targetFrameRate(); fps > 0) {
        double spare = 1.0 / fps - pace.Lap();
        if (spare > 0) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
      }
    }
    engine::PlayerPrefs::Save();
    debug.reset();  // before the device and the world go
  }
  engine::Services::Reset();
  return FinishedExitCode();
}

}  // namespace app
