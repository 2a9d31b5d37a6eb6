// What a playing 720p clip costs the main thread per frame, with the allocations it makes
// there. Each iteration runs two whole frames of the same world, interleaved: one in which
// the player shows a new frame (and, with GL, the interface uploads it), one in which it is
// paused. Their difference is the video's share; the decode thread is let catch up between
// frames and is not timed, as it runs beside the frame loop when the game plays.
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
#include <memory>

#include "VideoTestKit.h"
#include "testkit/AllocationCounter.h"
#include "testkit/WorldFixture.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

void BM_Playing720p(benchmark::State& state, RenderBackend backend) {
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
    rt->SetAnchors({0, 0.3f}, {1, 0.7f});
    rt->SetSizeDelta({0, 0});
    go->AddComponent<RawImage>();
    auto* player = go->AddComponent<VideoPlayer>();
    go->AddComponent<VideoImage>();
    player->SetUrl(videotest::Clip("720p.mp4"));
    player->SetLooping(true);
    player->Play();
    constexpr float kDt = 1.0f / 30.0f;  // the clip's rate: a new picture every playing frame
    for (int i = 0; i < 2000 && !player->isPlaying(); ++i) {
      videotest::WaitCaughtUp(*player);
      fx.Tick(1, kDt);
    }
    if (!player->isPlaying() || player->width() != 1280) {
      state.SkipWithError(("the clip does not play: " + player->error()).c_str());
      return;
    }
    double playingSeconds = 0, pausedSeconds = 0;
    long long playingAllocations = 0, pausedAllocations = 0, frames = 0;
    const long long shownBefore = player->framesShown();
    auto timedFrame = [&](double& seconds, long long& allocations) {
      videotest::WaitCaughtUp(*player);
      testkit::AllocationCounter count(testkit::AllocationCounter::Threads::This);
      const auto start = Clock::now();
      fx.Tick(1, kDt);
      if (device->hasGpu()) device->Finish();
      seconds += std::chrono::duration<double>(Clock::now() - start).count();
      allocations += count.Count();
    };
    for (auto _ : state) {
      player->Play();
      timedFrame(playingSeconds, playingAllocations);
      player->Pause();
      timedFrame(pausedSeconds, pausedAllocations);
      ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["video_ms"] = (playingSeconds - pausedSeconds) / n * 1e3;
    state.counters["playing_ms"] = playingSeconds / n * 1e3;
    state.counters["paused_ms"] = pausedSeconds / n * 1e3;
    state.counters["ratio"] = pausedSeconds > 0 ? playingSeconds / pausedSeconds : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(playingAllocations) / n;
    state.counters["paused_allocs"] = static_cast<double>(pausedAllocations) / n;
    state.counters["new_frames"] = static_cast<double>(player->framesShown() - shownBefore) / n;
  }
  Application::SetScreenSize(oldScreen);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Playing720p, Null, RenderBackend::Null)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Playing720p, Offscreen, RenderBackend::Offscreen)->Iterations(300)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
