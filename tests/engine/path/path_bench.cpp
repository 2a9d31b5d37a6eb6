/*
 * Times following, projecting onto, sampling and meshing a road that LongRoad generates. The
 * one-off setup sits before each timed loop, so building the bezier curve is not measured. The
 * first two benchmarks query a finished VertexPath, while the last two redo their output into the
 * same object on each pass.
 */
#include <benchmark/benchmark.h>
#include <engine/path/RoadMeshBuilder.h>
#include <engine/path/VertexPath.h>

#include <vector>

using namespace engine;

namespace {

// A winding, climbing, banked road of about 200 m: the size of a long level's road part.
BezierPath LongRoad() {
  std::vector<Vector3> anchors;
  for (int i = 0; i <= 20; ++i) {
    float z = i * 10.0f;
    // Sides alternate by parity while the whole road drifts towards +x: i = 3 gives (4.6, 0, 30)
    // and i = 4 gives (-3.2, 0.3, 40).
    anchors.push_back({(i % 2 ? 4.0f : -4.0f) + 0.2f * i, 0.3f * static_cast<float>(i % 3), z});
  }
  BezierPath path(anchors);
  for (int a = 0; a < path.NumAnchors(); ++a) path.SetAnchorAngle(a, a % 2 ? 8.0f : -8.0f);
  return path;
}

// What a follower does each frame: a point and a rotation at the distance it has reached.
void BM_PointAndRotationAtDistance(benchmark::State& state) {
  VertexPath path(LongRoad());
  const float step = 3.5f / 60.0f;
  float d = 0;
  for (auto _ : state) {
    Vector3 p = path.GetPointAtDistance(d, EndOfPathInstruction::Stop);
    Quaternion q = path.GetRotationAtDistance(d, EndOfPathInstruction::Stop);
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(q);
    d += step;
    // Restarting here keeps the queried distance within 0 to Length().
    if (d > path.Length()) d = 0;
  }
  state.counters["samples"] = path.NumPoints();
}
BENCHMARK(BM_PointAndRotationAtDistance);

void BM_ClosestDistanceAlongPath(benchmark::State& state) {
  VertexPath path(LongRoad());
  float d = 0;
  for (auto _ : state) {
    // The offset puts the query beside the path instead of on it. d is not wrapped, so later
    // passes rely on the default end-of-path handling.
    Vector3 query = path.GetPointAtDistance(d) + Vector3{1, 0.5f, 0};
    benchmark::DoNotOptimize(path.GetClosestDistanceAlongPath(query));
    d += 7.3f;
  }
}
BENCHMARK(BM_ClosestDistanceAlongPath)->Unit(benchmark::kMicrosecond);

void BM_SampleVertexPath(benchmark::State& state) {
  BezierPath bezier = LongRoad();
  VertexPath path;
  for (auto _ : state) {
    path.Build(bezier);
    benchmark::DoNotOptimize(path.Length());
  }
}
BENCHMARK(BM_SampleVertexPath)->Unit(benchmark::kMicrosecond);

void BM_RoadRebuild(benchmark::State& state) {
  RoadMeshBuilder builder;
  builder.SetPath(LongRoad());
  for (auto _ : state) {
    const MeshData& mesh = builder.Rebuild();
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  state.counters["vertices"] = static_cast<double>(builder.Mesh().vertices.size());
}
BENCHMARK(BM_RoadRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
