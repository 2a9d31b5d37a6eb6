// Whole-frame cost of the instanced path: 10,000 cubes at the phone's 720x1280.
//   bench_engine_render --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <engine/render/CameraProjection.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshPrimitives.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderEnvironment.h>
#include <engine/render/Renderer.h>
#include <engine/platform/Log.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace engine;
constexpr int kCubes = 10000;
constexpr int kGrid = 100;

struct Scene {
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<Renderer> renderer;
  Mesh cube{MeshPrimitives::Box({1, 1, 1})};
  std::vector<Material> materials;
  CameraProjection camera;
  RenderEnvironment environment;

  bool Open(RenderBackend backend, int materialCount) {
    Log::SetConsoleEcho(false);
    device = RenderDevice::Create({backend, 720, 1280, "bench", false});
    if (!device) return false;
    renderer = std::make_unique<Renderer>(*device);
    renderer->Reserve(kCubes);
    for (int i = 0; i < materialCount; ++i)
      materials.emplace_back(Color{0.3f + 0.07f * i, 0.8f - 0.05f * i, 0.5f}, Shading::Flat);
    // The whole 100 x 100 grid in view, as a crowded street seen from the follow camera.
    camera = CameraProjection::Perspective({75, 60, -40}, Quaternion::Euler(45, 0, 0), 60.0f, {720, 1280}, 0.3f, 400.0f);
    environment.sky = SkyMode::Gradient;
    environment.fog.enabled = true;
    environment.fog.start = 60.0f;
    environment.fog.end = 250.0f;
    return true;
  }

  // Builds every cube's matrix (they spin, as props would move) and submits the frame.
  void BuildAndSubmit(float t) {
    renderer->BeginFrame(camera.view(), camera.projection(), environment);
    Quaternion spin = Quaternion::Euler(0, t * 40.0f, 0);
    for (int i = 0; i < kCubes; ++i) {
      Vector3 p{(i % kGrid) * 1.5f, 0.5f, (i / kGrid) * 1.5f};
      renderer->Submit(cube, 0, materials[i % materials.size()], Matrix4x4::TRS(p, spin, Vector3::one()));
    }
    renderer->EndFrame();
  }
};

void Report(benchmark::State& state, const Scene& s) {
  state.counters["draw_calls"] = s.renderer->stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(s.renderer->stats().triangles);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// CPU only: matrices, submission, sort and batching, no GL.
void BM_BuildAndSubmit_Null(benchmark::State& state) {
  Scene s;
  s.Open(RenderBackend::Null, static_cast<int>(state.range(0)));
  float t = 0;
  for (auto _ : state) s.BuildAndSubmit(t += 0.016f);
  Report(state, s);
}
BENCHMARK(BM_BuildAndSubmit_Null)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The full frame on the offscreen context, waiting for the GPU (llvmpipe on CI).
void BM_Frame_Offscreen(benchmark::State& state) {
  Scene s;
  if (!s.Open(RenderBackend::Offscreen, static_cast<int>(state.range(0)))) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  float t = 0;
  s.BuildAndSubmit(t);
  s.device->Finish();
  double submit = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    s.BuildAndSubmit(t += 0.016f);
    submit += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    s.device->Finish();
    s.device->Present();
  }
  Report(state, s);
  // CPU time to build and submit, without the wait for the GPU.
  state.counters["submit_ms"] = submit * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Frame_Offscreen)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
