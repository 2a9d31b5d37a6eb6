// glorm: the game. A window by default; --headless runs without one and --screenshot renders
// offscreen to a PNG. Any error in the log makes the exit code non-zero.
#include <engine/core/Random.h>
#include <engine/platform/Application.h>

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
  if (opts->autoplay || !opts->record.empty() || !opts->replay.empty()) return app::RunAutoplay(*opts);
  if (opts->headless) return app::RunHeadless(*opts);
  if (!opts->screenshot.empty()) return app::RunScreenshot(*opts);
  return app::RunWindow(*opts);
}
