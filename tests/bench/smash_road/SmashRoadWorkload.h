/*
 * Derives the whole scene from the options by plain arithmetic, so two programs given the same
 * command line place and count the same things. Jitter, obstacles and agent starts come from
 * separately tagged random streams. The monster's position is a formula of the frame number, which
 * lets the expected breaks be computed without physics. The caller fills a result record while it
 * simulates, and the printer sets those measurements beside the computed count. Draw order is part
 * of the workload: an added draw moves whatever follows it in that stream.
 */
#pragma once
// The smash-road workload, shared word for word by the engine program and the raw
// Bullet+Detour program: options, seeded placement, the analytic break count, and the JSON
// line both print. Only the simulation differs between the two.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace smashroad {

struct Options {
  int buildings = 300, debris = 8, agents = 200, obstacles = 20, frames = 1200;
  std::uint32_t seed = 1;
};

inline bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    // A wrong key and a bad number both return false, so the chain below tries the other keys and
    // ends in the error message. Trailing characters, negatives and values above 1000000 are
    // refused.
    auto take = [&](const char* key, auto& value) {
      size_t n = std::strlen(key);
      if (std::strncmp(a, key, n) != 0 || a[n] != '=') return false;
      char* end = nullptr;
      long long v = std::strtoll(a + n + 1, &end, 10);
      if (!end || *end || v < 0 || v > 1000000) return false;
      value = static_cast<std::remove_reference_t<decltype(value)>>(v);
      return true;
    };
    if (!(take("--buildings", o.buildings) || take("--debris", o.debris) || take("--agents", o.agents) ||
          take("--obstacles", o.obstacles) || take("--frames", o.frames) || take("--seed", o.seed))) {
      std::fprintf(stderr, "unknown or bad option: %s\n", a);
      return false;
    }
  }
  // Zero agents or obstacles are fine. Zero frames is not: Expected asks for frame frames - 1 and
  // Print divides by the frame count.
  if (o.buildings < 1 || o.debris < 1 || o.frames < 1) {
    std::fprintf(stderr, "buildings, debris and frames must be at least 1\n");
    return false;
  }
  return true;
}

// MurmurHash3's 32-bit finalizer. Each step can be undone, so different inputs never collide.
inline std::uint32_t Fmix32(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

// Hashing seed, tag and index in turn gives each purpose its own starting state, so drawing more
// numbers from one stream leaves the others' sequences unchanged.
struct Stream {
  std::uint32_t state;
  Stream(std::uint32_t seed, std::uint32_t tag, std::uint32_t index)
      : state(Fmix32(Fmix32(Fmix32(seed) ^ tag) ^ index)) {}
  float Uniform() {
    state = 1664525u * state + 1013904223u;
    // The low bits of this kind of generator repeat quickly, so the top 24 are used. They fit a
    // float exactly, which keeps the result below 1.
    return float(state >> 8) / 16777216.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
};

struct V3 {
  float x = 0, y = 0, z = 0;
};

constexpr float kDt = 1.0f / 60.0f;
constexpr int kDebrisLife = 90;
constexpr int kRetarget = 180;
constexpr int kCountFrom = 200;
constexpr float kMonsterRadius = 1, kMonsterHeight = 3;
constexpr float kAgentRadius = 0.3f, kAgentHeight = 1.2f, kAgentY = 0.65f, kAgentSpeed = 3.5f;
constexpr float kDebrisEdge = 0.6f;
// The crowd's settings, the same in both programs: no look-ahead avoidance and no per-frame
// path shortcuts (paths come whole from the mesh), neighbours seen within six radii.
constexpr float kAgentNeighbourRange = 6 * kAgentRadius;

inline V3 MonsterAt(int frame) {
  // Frame 60 is t = 1: x is 3 sin 0.5, about 1.44, and z is 7.
  float t = frame / 60.0f;
  return {3 * std::sin(0.5f * t), 1.5f, 7 * t};
}

struct Placement {
  std::vector<V3> buildings;             // centres
  std::vector<V3> debrisOffset;          // per debris of a building, from its centre
  std::vector<V3> obstacles;             // centres
  std::vector<V3> agentStarts;           // at y = kAgentY
  std::vector<int> agentPhase;
};

inline Placement Place(const Options& o) {
  Placement p;
  Stream jitter(o.seed, 1, 0);
  const float lanes[4] = {-3, -1, 1, 3};
  for (int b = 0; b < o.buildings; ++b) {
    // Even spacing from z = 10 to 400, about 1.3 apart for 300 buildings. A single building would
    // divide by zero.
    float z = o.buildings == 1 ? 10.0f : 10 + 390.0f * b / float(o.buildings - 1);
    float x = lanes[b % 4] + (-0.4f + 0.8f * jitter.Uniform());
    p.buildings.push_back({x, 1.5f, z});
  }
  // The smallest cubic grid that holds the debris, filled along x, then z, then upwards. 8 pieces
  // give k = 2, pitch 1 and offsets of 0.5 either way; 9 give k = 3 and fill just the bottom
  // layer.
  int k = 1;
  while (k * k * k < o.debris) ++k;
  float pitch = 2.0f / k;
  for (int j = 0; j < o.debris; ++j) {
    int ix = j % k, iz = (j / k) % k, iy = j / (k * k);
    p.debrisOffset.push_back({(ix - (k - 1) / 2.0f) * pitch, (iy - (k - 1) / 2.0f) * pitch, (iz - (k - 1) / 2.0f) * pitch});
  }
  Stream obs(o.seed, 2, 0);
  for (int i = 0; i < o.obstacles; ++i) {
    float x = 74 + 52 * obs.Uniform();
    float z = -26 + 52 * obs.Uniform();
    p.obstacles.push_back({x, 1, z});
  }
  Stream starts(o.seed, 3, 0);
  for (int i = 0; i < o.agents; ++i) {
    V3 s;
    // A start must be 1.4 from each obstacle centre along x or z, and 0.7 from earlier agents
    // (0.49 is the square). After 1000 misses the last candidate stands, so the agent count is
    // always met.
    for (int tries = 0; tries < 1000; ++tries) {
      s.x = 71 + 58 * starts.Uniform();
      s.z = -29 + 58 * starts.Uniform();
      bool clear = true;
      for (const V3& ob : p.obstacles)
        if (std::fabs(s.x - ob.x) < 1.4f && std::fabs(s.z - ob.z) < 1.4f) clear = false;
      for (const V3& e : p.agentStarts)
        if ((s.x - e.x) * (s.x - e.x) + (s.z - e.z) * (s.z - e.z) < 0.49f) clear = false;
      if (clear) break;
    }
    s.y = kAgentY;
    p.agentStarts.push_back(s);
    // Spreads the phases over 0 to 179: of 200 agents, number 100 gets 90.
    p.agentPhase.push_back(int(std::floor(180.0 * i / o.agents)));
  }
  return p;
}

/// Debris j's velocity at the break, and its spin from stream (seed, 5, building).
inline V3 DebrisVelocity(V3 offset) {
  float len = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
  // The middle piece of an odd grid, such as piece 13 of 27, has no direction to normalise.
  if (len == 0) return {0, 3, 0};
  return {offset.x / len * 5, offset.y / len * 5 + 3, offset.z / len * 5};
}
inline V3 DebrisSpin(Stream& s) {
  // A uniform height and a uniform angle give a uniform direction on the sphere, here with length
  // 2. Separate statements fix the order of the two draws.
  float c = -1 + 2 * s.Uniform();
  float phi = 2 * float(M_PI) * s.Uniform();
  float r = std::sqrt(std::max(0.0f, 1 - c * c));
  return {2 * r * std::cos(phi), 2 * c, 2 * r * std::sin(phi)};
}

/// Buildings the capsule overlaps on its analytic path, and those within its reach in z.
inline void Expected(const Options& o, const Placement& p, int& expected, int& zReach) {
  expected = zReach = 0;
  // z only grows, so the last frame reaches furthest. With the defaults that is about 139.9, and
  // buildings 0 to 101 count as within reach.
  float zMax = MonsterAt(o.frames - 1).z;
  for (const V3& b : p.buildings) {
    if (b.z - 1 <= zMax + kMonsterRadius) ++zReach;
    for (int f = 0; f < o.frames; ++f) {
      V3 m = MonsterAt(f);
      // Seen from above, a building is a square of half-width 1, and dx and dz are the gaps from
      // the capsule's axis to it. Height drops out because both are centred at 1.5. Exact touching
      // does not count.
      float dx = std::max(0.0f, std::fabs(m.x - b.x) - 1), dz = std::max(0.0f, std::fabs(m.z - b.z) - 1);
      if (dx * dx + dz * dz < kMonsterRadius * kMonsterRadius) {
        ++expected;
        break;
      }
    }
  }
}

using Clock = std::chrono::steady_clock;
inline double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Results {
  double setupMs = 0, navbakeMs = 0, navbakeFirstMs = 0;
  std::vector<double> frameMs;
  double phaseDetect = 0, phaseCrowd = 0, phasePhysics = 0;  // summed ms
  int buildingsBroken = 0, debrisPeakActive = 0, debrisRemoved = 0;
  double debrisTravel = 0;  // summed
  double agentsWalked = 0;  // summed
  long long pathQueries = 0, emptyPaths = 0;
  int navmeshPolygons = 0;
  long long allocations = 0;  // frames kCountFrom..F-1
};

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // An even count takes the upper middle value: 1, 2, 3, 4 gives 3.
  return v.empty() ? 0 : v[v.size() / 2];
}

inline void Print(const char* impl, const Options& o, const Placement& p, const Results& r) {
  int expected, zReach;
  Expected(o, p, expected, zReach);
  const int F = int(r.frameMs.size());
  double total = 0, maxMs = 0;
  int maxAt = 0;
  for (int i = 0; i < F; ++i) {
    total += r.frameMs[i];
    if (r.frameMs[i] > maxMs) maxMs = r.frameMs[i], maxAt = i;
  }
  std::vector<double> sorted = r.frameMs;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: with 1200 frames, 0.5 reads index 599 and 0.95 reads index 1139. F must be at
  // least 1.
  auto rank = [&](double q) { return sorted[std::min<size_t>(F - 1, size_t(std::ceil(q * F)) - 1)]; };
  double mean = total / F;
  // The phase fields are sums over the run, so they are divided by F to match the per-frame mean.
  double other = mean - (r.phaseDetect + r.phaseCrowd + r.phasePhysics) / F;
  int counted = std::max(1, F - kCountFrom);
  std::printf(
      "{\"workload\":\"smash-road\",\"impl\":\"%s\",\"setup_ms\":%.3f,\"navbake_ms\":%.3f,\"navbake_first_ms\":%.3f,"
      "\"total_ms\":%.3f,\"frame_ms_mean\":%.4f,\"frame_ms_p50\":%.4f,\"frame_ms_p95\":%.4f,\"frame_ms_max\":%.4f,"
      "\"frame_max_at\":%d,\"phase_ms\":{\"detect\":%.4f,\"crowd\":%.4f,\"physics\":%.4f,\"other\":%.4f},"
      "\"buildings\":%d,\"debris_per_building\":%d,\"agents\":%d,\"obstacles\":%d,\"seed\":%u,\"frames\":%d,"
      "\"buildings_broken\":%d,\"buildings_expected\":%d,\"buildings_z_reach\":%d,\"debris_peak_active\":%d,"
      "\"debris_removed\":%d,\"debris_mean_travel_m\":%.3f,\"agents_mean_walked_m\":%.3f,\"agent_path_queries\":%lld,"
      "\"agent_empty_paths\":%lld,\"navmesh_polygons\":%d,\"allocs_per_frame\":%.3f}\n",
      impl, r.setupMs, r.navbakeMs, r.navbakeFirstMs, total, mean, rank(0.5), rank(0.95), maxMs, maxAt,
      r.phaseDetect / F, r.phaseCrowd / F, r.phasePhysics / F, other, o.buildings, o.debris, o.agents, o.obstacles,
      o.seed, o.frames, r.buildingsBroken, expected, zReach, r.debrisPeakActive, r.debrisRemoved,
      r.debrisRemoved ? r.debrisTravel / r.debrisRemoved : 0.0, o.agents ? r.agentsWalked / o.agents : 0.0,
      r.pathQueries, r.emptyPaths, r.navmeshPolygons, F > kCountFrom ? double(r.allocations) / counted : 0.0);
  std::fflush(stdout);
}

}  // namespace smashroad
