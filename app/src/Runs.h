#pragma once
// The three ways the game runs. Each returns the process exit code: the code given to
// Application::Quit, else 1 when an error reached the log, else 0; 2 for bad input (no
// scene), 3 when no window or GL context could be had.
#include "CommandLine.h"

#include <string>

namespace app {

/// No window and no GL: fixed-dt frames, as tests and the bot run the game.
int RunHeadless(const Options& options);
/// An offscreen GL context (no display needed): fixed-dt frames, then a PNG of the last one.
int RunScreenshot(const Options& options);
/// The game in a window, on real time.
int RunWindow(const Options& options);
/// The autoplay bot (also --record and --replay): headless, on a temporary store unless
/// --store names one, with the test ads; --report writes the balancing report.
int RunAutoplay(const Options& options);

/// --scene, else the first scene that ships (content/scenes.json); empty when there is none.
std::string StartScene(const Options& options);
/// The services' and the network's share of a frame; once per frame before World::Frame.
void PumpServices(float unscaledDt);
/// The exit code once the frame loop has ended (see above).
int FinishedExitCode();

}  // namespace app
