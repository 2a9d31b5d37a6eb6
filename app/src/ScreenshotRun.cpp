#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderSystem.h>
#include <engine/render/Screenshot.h>
#include <engine/ui/UISystem.h>

#include <cstdio>
#include <cstdlib>

#include "FrameTimer.h"
#include "PointerBridge.h"
#include "Runs.h"

namespace app {

int RunScreenshot(const Options& o) {
  std::string scene = StartScene(o);
  if (scene.empty()) {
    std::fprintf(stderr, "glorm: no scene to start: give --scene NAME or list scenes in content/scenes.json\n");
    return 2;
  }
  // SDL would fall back to the offscreen driver on its own when there is no display; naming
  // it keeps a machine with a display from opening a window for a picture.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::RenderDeviceDef def;
  def.backend = engine::RenderBackend::Offscreen;
  def.width = o.width;
  def.height = o.height;
  def.vsync = false;
  std::string error;
  auto device = engine::RenderDevice::Create(def, &error);
  if (!device) {
    std::fprintf(stderr, "glorm: cannot render offscreen: %s\n", error.c_str());
    return 3;
  }
  engine::Application::SetScreenSize({device->width(), device->height()});

  int status = 0;
  {
    engine::World world;
    engine::RenderSystem::Get().AttachDevice(device.get());
    // After the render system, so the interface draws over the scene.
    engine::UISystem::Current().AttachDevice(device.get());
    PointerBridge pointers(world);
    if (!world.LoadSceneNow(scene)) return 2;
    int frames = o.frames < 1 ? 1 : o.frames;
    FrameTimer timer;
    for (int i = 0; i < frames && !engine::Application::quitRequested(); ++i) {
      timer.Lap();
      PumpServices(o.dt);
      world.Frame(o.dt);
      double cpu = timer.Lap();
      device->Finish();
      timer.Add(cpu, cpu + timer.Lap());
      // The last frame is read back before it is presented (the buffer is undefined after).
      if (i + 1 < frames) device->Present();
    }
    engine::Image image = engine::CaptureScreen(*device);
    if (!engine::WritePng(o.screenshot, image, &error)) {
      std::fprintf(stderr, "glorm: cannot write %s: %s\n", o.screenshot.c_str(), error.c_str());
      status = 3;
    } else {
      const auto& stats = engine::RenderSystem::Get().stats();
      const int interfaceDraws = engine::UISystem::Current().lastDrawCalls();
      std::printf("glorm: wrote %s (%dx%d) after %d frames of %s; draw calls %d (world %d, interface %d), "
                  "%lld triangles; CPU %.2f ms/frame, %.2f ms/frame with the GPU, %.1f fps\n",
                  o.screenshot.c_str(), image.width, image.height, frames, scene.c_str(),
                  stats.drawCalls + interfaceDraws, stats.drawCalls, interfaceDraws,
                  static_cast<long long>(stats.triangles), timer.meanCpuMs(), timer.meanFrameMs(),
                  timer.meanFrameMs() > 0 ? 1000.0 / timer.meanFrameMs() : 0.0);
    }
    engine::PlayerPrefs::Save();
  }
  return status != 0 ? status : FinishedExitCode();
}

}  // namespace app
