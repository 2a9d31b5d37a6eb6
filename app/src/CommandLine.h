#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string scene;
  int frames = -1;  // -1: until quit
  float dt = 1.0f / 60.0f;
  std::string content;
  std::string screenshot;
  /// Window or screenshot size in pixels; the window fits the phone's 720x1280 to the screen
  /// unless a size is given.
  int width = 720;
  int height = 1280;
  bool sizeGiven = false;
  bool autoplay = false;
  int levels = 1;
  unsigned long long seed = 0;
  bool hasSeed = false;
  std::string record, replay;
  /// The autoplay's balancing report folder (report.json and plots).
  std::string report;
  /// The autoplay plays on the store in this folder (kept) instead of a fresh one.
  std::string store;
  bool help = false;
};

/// Parses the command line; nullopt with `error` set on bad input.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace app
