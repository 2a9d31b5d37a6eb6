// The autoplay bot from the command line: it plays headless, by touches on the screen, with
// the desktop's test ads (shown on the interface, closed by a tap like any ad), on a store
// of its own, and reports each level as it is left.
#include <engine/adview/TestAdOverlay.h>
#include <engine/adview/TestAdSettings.h>
#include <engine/platform/Application.h>
#include <engine/services/Services.h>
#include <engine/services/Settings.h>
#include <engine/services/TestAdMediation.h>
#include <game/autoplay/Autoplay.h>
#include <game/autoplay/BalanceReport.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Runs.h"

namespace app {
namespace {

// The bot watches every video to its end; what it is shown does not change the game, so
// its ads are short and a long run stays short.
constexpr double BotRewardedSeconds = 2.0;
constexpr double BotInterstitialSeconds = 1.0;

std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

void PrintLevel(const game::LevelReport& r) {
  std::printf("glorm: level %d (%s) %s in %.1f s: coins %d x%d%s, wallet %d, upgrades %d/%d, deaths %d, revives %d\n",
              r.levelNumber, r.scene.c_str(), r.won ? "won" : "lost", static_cast<double>(r.playSeconds), r.coinsAtWin,
              r.multiplier, r.doubled ? " doubled" : "", r.walletAfter, r.forceUpgrades, r.coinUpgrades, r.deaths,
              r.revives);
  std::fflush(stdout);
}

/// Draws the report's plots with gnuplot; false (with a warning) when it cannot.
bool DrawPlots(const std::string& dir) {
  const std::string cmd = "cd " + Quoted(dir) + " && gnuplot plots.gp";
  if (std::system(cmd.c_str()) != 0) {
    std::fprintf(stderr, "glorm: no plots: gnuplot failed or is missing (scripts/setup installs it)\n");
    return false;
  }
  return true;
}

}  // namespace

int RunAutoplay(const Options& o) {
  game::AutoplayOptions a;
  a.levels = o.levels;
  a.dt = o.dt;
  a.startScene = o.scene;
  if (o.hasSeed) a.seed = o.seed;
  a.beforeFrame = PumpServices;
  if (!o.replay.empty()) {
    const game::ReplayResult r = game::Replay(o.replay, PumpServices);
    std::printf("glorm: replayed %d frames: %s\n", r.frames, r.ok ? "the same state in every frame" : r.error.c_str());
    return r.ok ? FinishedExitCode() : 1;
  }
  if (!o.record.empty()) {
    std::string recordError;
    if (!game::Record(o.record, a, &recordError)) {
      std::fprintf(stderr, "glorm: %s\n", recordError.c_str());
      return 1;
    }
    return FinishedExitCode();
  }

  engine::Application::SetScreenSize({o.width, o.height});
  engine::Settings settings = engine::Settings::LoadDefault();
  const auto filled = engine::TestAdSettings::ApplyDesktopDefaults(settings);
  engine::TestAdSettings::ExportToEnvironment(settings, filled);
  engine::TestAdsConfig config = engine::TestAdsConfig::FromSettings(settings);
  config.rewardedSeconds = std::min(config.rewardedSeconds, BotRewardedSeconds);
  config.interstitialSeconds = std::min(config.interstitialSeconds, BotInterstitialSeconds);
  engine::TestAdMediation& ads = engine::Services::Install(std::make_unique<engine::TestAdMediation>(config));
  ads.SetScreen({o.width, o.height}, engine::Application::safeArea());

  game::BalanceRun run;
  run.levelsAsked = o.levels;
  run.rewardedSeconds = config.rewardedSeconds;
  run.interstitialSeconds = config.interstitialSeconds;
  std::vector<game::LevelReport> done;
  const auto started = std::chrono::steady_clock::now();
  auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
  bool reportOk = true;
  auto writeReport = [&] {
    run.wallSeconds = wall();
    std::string error;
    if (!game::WriteBalanceReport(o.report, done, run, &error)) {
      std::fprintf(stderr, "glorm: %s\n", error.c_str());
      reportOk = false;
    }
  };

  a.leaveLastLevel = true;  // the last level's pay-out belongs in the report too
  a.store = o.store;
  a.inWorld = [&ads] { engine::TestAdOverlay::Install(ads); };
  a.levelDone = [&](const game::LevelReport& r) {
    done.push_back(r);
    // Written after every level (and before the line that says so), so a run that is
    // stopped still leaves what it played.
    if (!o.report.empty()) writeReport();
    PrintLevel(r);
  };
  std::string failure;
  const std::vector<game::LevelReport> reports = game::RunAutoplay(a, &failure);
  run.failure = failure;
  const double seconds = wall();
  std::fputs(game::FormatReports(reports).c_str(), stdout);
  int won = 0;
  for (const game::LevelReport& r : reports) won += r.won && r.left ? 1 : 0;
  std::printf("glorm: autoplay: %d of %d levels won in %.1f s of wall time%s%s\n", won, o.levels, seconds,
              failure.empty() ? "" : "; gave up: ", failure.c_str());
  if (!o.report.empty()) {
    done = reports;  // the level it gave up in too
    writeReport();
    if (reportOk && DrawPlots(o.report)) std::printf("glorm: report and plots in %s\n", o.report.c_str());
  }
  engine::Services::Reset();
  if (!failure.empty() || !reportOk) return 1;
  return FinishedExitCode();
}

}  // namespace app
