// A crowd of 200 walking stickmen (the shipped figure) at the phone's 720x1280, drawn two
// ways in turns within one run: baked (one instanced draw, posed on the GPU) and as rigid
// parts (each bone's part a mesh of its own, posed on the CPU: what a figure would cost as an
// ordinary part hierarchy). Reports each side's CPU submit time, the frame with the GPU, the
// draw calls and baked / parts. On llvmpipe the GPU is the CPU too: there the vertex
// shader's pose fetches cost what a phone's GPU does for next to nothing.
//   bench_engine_render --benchmark_filter=Crowd --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <engine/platform/Log.h>
#include <engine/render/AnimationBundle.h>
#include <engine/render/CameraProjection.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderEnvironment.h>
#include <engine/render/Renderer.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;
constexpr int kFigures = 200;

Matrix4x4 BoneMatrix(const BakedFigure& f, int frame, int bone) {
  const float* r = &f.data().poses[(static_cast<size_t>(frame) * f.boneCount() + bone) * 12];
  Matrix4x4 m;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) m.m[col][row] = r[row * 4 + col];
  return m;
}

struct Crowd {
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<Renderer> renderer;
  std::shared_ptr<AnimationBundle> bundle;
  const BakedFigure* figure = nullptr;
  std::vector<std::unique_ptr<Mesh>> parts;  // one per bone
  std::vector<Material> looks;
  CameraProjection camera;
  RenderEnvironment environment;
  int walk = 0;

  bool Open(RenderBackend backend) {
    Log::SetConsoleEcho(false);
    device = RenderDevice::Create({backend, 720, 1280, "bench", false});
    bundle = AnimationBundle::Load(std::string(GLORM_CONTENT_DIR) + "/StreamingAssets/animationtexture");
    if (!device || !bundle || !(figure = bundle->Find("Stickman"))) return false;
    renderer = std::make_unique<Renderer>(*device);
    renderer->Reserve(kFigures * 8);
    walk = figure->FindClip("Walk");
    const MeshData& all = figure->data().mesh;
    for (int bone = 0; bone < figure->boneCount(); ++bone) {
      MeshData part;
      part.submeshes.resize(1);
      std::vector<int> remap(all.vertices.size(), -1);
      const auto& idx = all.submeshes[0];
      for (uint32_t i : idx) {
        if (static_cast<int>(all.uv[i].x) != bone) continue;
        if (remap[i] < 0) {
          remap[i] = static_cast<int>(part.vertices.size());
          part.vertices.push_back(all.vertices[i]);
          part.normals.push_back(all.normals[i]);
          part.uv.push_back({});
        }
        part.submeshes[0].push_back(static_cast<uint32_t>(remap[i]));
      }
      parts.push_back(std::make_unique<Mesh>(std::move(part)));
    }
    for (int i = 0; i < 6; ++i) looks.emplace_back(Color{0.3f + 0.1f * i, 0.8f - 0.1f * i, 0.5f}, Shading::Flat);
    camera = CameraProjection::Perspective({0, 8, -14}, Quaternion::Euler(25, 0, 0), 55.0f, {720, 1280}, 0.3f, 200.0f);
    environment.sky = SkyMode::Gradient;
    return true;
  }

  Matrix4x4 Place(int i) const {
    return Matrix4x4::TRS({static_cast<float>(i % 20) * 0.9f - 9, 0, static_cast<float>(i / 20) * 1.2f},
                          Quaternion::identity(), Vector3::one());
  }
  void Baked(double t) {
    renderer->BeginFrame(camera.view(), camera.projection(), environment);
    for (int i = 0; i < kFigures; ++i)
      renderer->SubmitAnimated(*figure, looks[i % looks.size()], Place(i), figure->PoseAt(walk, t + i * 0.37));
    renderer->EndFrame();
  }
  void Parts(double t) {
    renderer->BeginFrame(camera.view(), camera.projection(), environment);
    for (int i = 0; i < kFigures; ++i) {
      const AnimationPose pose = figure->PoseAt(walk, t + i * 0.37);
      const Matrix4x4 world = Place(i);
      for (int bone = 0; bone < figure->boneCount(); ++bone)
        renderer->Submit(*parts[static_cast<size_t>(bone)], 0, looks[i % looks.size()],
                         world * BoneMatrix(*figure, pose.frameA, bone));
    }
    renderer->EndFrame();
  }
};

template <class F>
double Seconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_CrowdBakedAgainstParts(benchmark::State& state) {
  Crowd c;
  if (!c.Open(state.range(0) ? RenderBackend::Offscreen : RenderBackend::Null)) {
    state.SkipWithError("no offscreen GL context or no shipped bundle");
    return;
  }
  double t = 0, bakedSubmit = 0, partsSubmit = 0, bakedFrame = 0, partsFrame = 0;
  int bakedDraws = 0, partsDraws = 0;
  for (auto _ : state) {
    t += 1.0 / 60.0;
    bakedFrame += Seconds([&] {
      bakedSubmit += Seconds([&] { c.Baked(t); });
      c.device->Finish();
    });
    bakedDraws = c.renderer->stats().drawCalls;
    partsFrame += Seconds([&] {
      partsSubmit += Seconds([&] { c.Parts(t); });
      c.device->Finish();
    });
    partsDraws = c.renderer->stats().drawCalls;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["baked_submit_ms"] = bakedSubmit * 1e3 / n;
  state.counters["parts_submit_ms"] = partsSubmit * 1e3 / n;
  state.counters["baked_frame_ms"] = bakedFrame * 1e3 / n;
  state.counters["parts_frame_ms"] = partsFrame * 1e3 / n;
  state.counters["baked_draws"] = bakedDraws;
  state.counters["parts_draws"] = partsDraws;
  state.counters["submit_ratio"] = bakedSubmit / partsSubmit;
  state.counters["frame_ratio"] = bakedFrame / partsFrame;
}
// 0: the null device (the CPU side alone: posing, submission, sorting); 1: offscreen GL.
BENCHMARK(BM_CrowdBakedAgainstParts)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
