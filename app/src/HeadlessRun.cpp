/*
 * Runs a scene for a number of fixed steps with nothing drawn, feeding the services before the
 * world in each step and saving preferences before the exit code is picked.
 */
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>

#include <cstdio>

#include "PointerBridge.h"
#include "Runs.h"

namespace app {

int RunHeadless(const Options& o) {
  std::string scene = StartScene(o);
  if (scene.empty()) {
    std::fprintf(stderr, "glorm: no scene to start: give --scene NAME or list scenes in content/scenes.json\n");
    return 2;
  }
  engine::World world;
  PointerBridge pointers(world);
  if (!world.LoadSceneNow(scene)) return 2;
  // A negative count means 600 frames; 0 runs none.
  int frames = o.frames < 0 ? 600 : o.frames;
  for (int i = 0; i < frames && !engine::Application::quitRequested(); ++i) {
    PumpServices(o.dt);
    world.Frame(o.dt);
  }
  engine::PlayerPrefs::Save();
  return FinishedExitCode();
}

}  // namespace app
