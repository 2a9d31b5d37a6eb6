// What a playing 720p clip costs the main thread per frame, with the allocations it makes
// there. Each iteration runs two whole frames of the same world, interleaved: one in which
// the player shows a new frame (and, with GL, the interface uploads it), one in which it is
// paused. Their difference is the video's share. The figure is the main thread's own CPU
// time: the decode thread runs beside the frame loop (it is let catch up between frames) and
// Mesa rasterises on threads of its own, and on this shared machine their wall-clock
// interference would swamp the measure; the wall-clock difference is given beside it.
//   bench_engine_video --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>
#include <engine/render/RenderDevice.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/RawImage.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UISystem.h>
#include <engine/video/VideoImage.h>
#include <engine/video/VideoPlayer.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "VideoTestKit.h"
#include "testkit/AllocationCounter.h"
#include "testkit/WorldFixture.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Totals {
  double cpu = 0, wall = 0;
  long long allocations = 0;
};

/// `maxSize`: the player's bound on its frames (0 x 0: the clip's 1280 x 720).
void BM_Playing720p(benchmark::State& state, RenderBackend backend, Vector2Int maxSize) {
  Log::SetConsoleEcho(false);
  auto device = RenderDevice::Create({backend, 360, 640, "bench", false});
  if (!device) {
    state.SkipWithError("no device");
    return;
  }
  if (backend != RenderBackend::Null) testkit::AllocationCounter::IgnoreGraphicsDriver();
  const Vector2Int oldScreen = Application::screenSize();
  Application::SetScreenSize({360, 640});
  {
    testkit::WorldFixture fx;
    UISystem::Current().AttachDevice(device.get());
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({720, 1280});
    GameObject* go = GameObject::Create("Video", canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0.342f}, {1, 0.658f});  // 360 x 202 pixels, the clip's proportions
    rt->SetSizeDelta({0, 0});
    go->AddComponent<RawImage>();
    auto* player = go->AddComponent<VideoPlayer>();
    go->AddComponent<VideoImage>();
    player->SetUrl(videotest::Clip("720p.mp4"));
    player->SetMaxSize(maxSize);
    player->SetLooping(true);
    player->Play();
    constexpr float kDt = 1.0f / 30.0f;  // the clip's rate: a new picture every playing frame
    for (int i = 0; i < 2000 && !player->isPlaying(); ++i) {
      videotest::WaitCaughtUp(*player);
      fx.Tick(1, kDt);
    }
    if (!player->isPlaying() || player->width() != (maxSize.x > 0 ? maxSize.x : 1280)) {
      state.SkipWithError(("the clip does not play: " + player->error()).c_str());
      return;
    }
    Totals playing, paused;
    long long frames = 0;
    const long long shownBefore = player->framesShown();
    auto timedFrame = [&](Totals& t) {
      videotest::WaitCaughtUp(*player);
      testkit::AllocationCounter count(testkit::AllocationCounter::Threads::This);
      const auto start = Clock::now();
      const double cpuStart = ThreadCpuSeconds();
      fx.Tick(1, kDt);
      if (device->hasGpu()) device->Finish();
      t.cpu += ThreadCpuSeconds() - cpuStart;
      t.wall += std::chrono::duration<double>(Clock::now() - start).count();
      t.allocations += count.Count();
    };
    for (auto _ : state) {
      player->Play();
      timedFrame(playing);
      player->Pause();
      timedFrame(paused);
      ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["video_ms"] = (playing.cpu - paused.cpu) / n * 1e3;
    state.counters["playing_ms"] = playing.cpu / n * 1e3;
    state.counters["paused_ms"] = paused.cpu / n * 1e3;
    state.counters["ratio"] = paused.cpu > 0 ? playing.cpu / paused.cpu : 0;
    state.counters["wall_video_ms"] = (playing.wall - paused.wall) / n * 1e3;
    state.counters["allocs_per_frame"] = static_cast<double>(playing.allocations) / n;
    state.counters["paused_allocs"] = static_cast<double>(paused.allocations) / n;
    state.counters["new_frames"] = static_cast<double>(player->framesShown() - shownBefore) / n;
  }
  Application::SetScreenSize(oldScreen);
}

}  // namespace

// Full size without GL (the player's own work), full size through Mesa's software GL (whose
// upload is a copy on the main thread), and scaled on the decode thread to the spot's
// 360 x 202 pixels.
BENCHMARK_CAPTURE(BM_Playing720p, Null, RenderBackend::Null, Vector2Int{0, 0})->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Playing720p, Offscreen, RenderBackend::Offscreen, Vector2Int{0, 0})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Playing720p, OffscreenSpotSize, RenderBackend::Offscreen, Vector2Int{360, 202})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
