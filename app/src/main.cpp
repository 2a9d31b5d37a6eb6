// glorm: the game. Headless runs load a scene and run a number of frames;
// any error in the log makes the exit code non-zero.
#include "CommandLine.h"

#include <engine/core/Random.h>
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>

#include <cstdio>
#include <filesystem>

namespace {

int RunHeadless(const app::Options& o) {
  engine::World world;
  std::string scene = o.scene.empty() ? "Demo" : o.scene;
  if (!world.LoadSceneNow(scene)) return 2;
  int frames = o.frames < 0 ? 600 : o.frames;
  for (int i = 0; i < frames && !engine::Application::quitRequested(); ++i) world.Frame(o.dt);
  engine::PlayerPrefs::Save();
  if (engine::Application::quitRequested()) return engine::Application::exitCode();
  return engine::Log::ErrorCount() > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto opts = app::ParseCommandLine(args, error);
  if (!opts) {
    std::fprintf(stderr, "glorm: %s\n%s", error.c_str(), app::Usage());
    return 2;
  }
  if (opts->help) {
    std::fputs(app::Usage(), stdout);
    return 0;
  }
  std::string content = opts->content.empty() ? GLORM_CONTENT_DIR : opts->content;
  if (!std::filesystem::is_directory(content)) {
    std::fprintf(stderr, "glorm: content folder not found: %s\n", content.c_str());
    return 2;
  }
  engine::Application::SetContentPath(content);
  if (opts->hasSeed) engine::Random::InitState(opts->seed);
  // Until the window layer lands every run is headless.
  return RunHeadless(*opts);
}
