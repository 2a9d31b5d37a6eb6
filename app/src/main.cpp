// glorm: the game. A window by default; --headless runs without one and --screenshot renders
// offscreen to a PNG. Any error in the log makes the exit code non-zero.
#include <engine/core/Random.h>
#include <engine/platform/Application.h>
#include <game/autoplay/Autoplay.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "CommandLine.h"
#include "Runs.h"

int main(int argc, char** argv) {
  // A write to a socket whose peer went away (an X server dropping a fresh connection, an
  // HTTP server) must fail as an error the caller handles, not kill the game.
  std::signal(SIGPIPE, SIG_IGN);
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
  if (opts->autoplay || !opts->record.empty() || !opts->replay.empty()) {
    // The bot plays on a temporary store, so the player's save is never touched.
    game::AutoplayOptions autoplay;
    autoplay.levels = opts->levels;
    autoplay.dt = opts->dt;
    autoplay.startScene = opts->scene;
    if (opts->hasSeed) autoplay.seed = opts->seed;
    autoplay.beforeFrame = app::PumpServices;
    if (!opts->replay.empty()) {
      const game::ReplayResult r = game::Replay(opts->replay, app::PumpServices);
      std::printf("glorm: replayed %d frames: %s\n", r.frames, r.ok ? "the same state in every frame" : r.error.c_str());
      return r.ok ? app::FinishedExitCode() : 1;
    }
    if (!opts->record.empty()) {
      std::string recordError;
      if (!game::Record(opts->record, autoplay, &recordError)) {
        std::fprintf(stderr, "glorm: %s\n", recordError.c_str());
        return 1;
      }
      return app::FinishedExitCode();
    }
    std::fputs(game::FormatReports(game::RunAutoplay(autoplay)).c_str(), stdout);
    return app::FinishedExitCode();
  }
  if (opts->headless) return app::RunHeadless(*opts);
  if (!opts->screenshot.empty()) return app::RunScreenshot(*opts);
  return app::RunWindow(*opts);
}
