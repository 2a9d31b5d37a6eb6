#pragma once
// The debris scene both physics benchmarks step: 2,400 small boxes falling on 300 static
// boxes at 0.02 s. One layout for both, so the world-layer, raw Bullet and component figures
// line up step for step.
#include <engine/physics/PhysicsWorld.h>

#include <cmath>
#include <vector>

namespace debris_scene {

using namespace engine;

constexpr float kDt = 0.02f;
constexpr int kColumns = 20, kRows = 15, kLayers = 8;  // 300 platforms, 8 debris above each
constexpr float kSpacing = 1.2f;
constexpr float kDebrisSize = 0.3f;

struct Placement {
  Vector3 position;
  Quaternion rotation;
};

inline std::vector<Placement> Platforms() {
  std::vector<Placement> out;
  for (int x = 0; x < kColumns; ++x)
    for (int z = 0; z < kRows; ++z) out.push_back({{x * kSpacing, 0, z * kSpacing}, {}});
  return out;
}

inline std::vector<Placement> Debris() {
  std::vector<Placement> out;
  for (int x = 0; x < kColumns; ++x)
    for (int z = 0; z < kRows; ++z)
      for (int y = 0; y < kLayers; ++y) {
        int i = int(out.size());
        // Slightly off-grid and turned, so the piles topple and spill as real debris does.
        Vector3 jitter{0.1f * std::sin(i * 1.7f), 0, 0.1f * std::cos(i * 2.3f)};
        out.push_back({Vector3{x * kSpacing, 1.5f + y * 0.45f, z * kSpacing} + jitter,
                       Quaternion::Euler(float(i * 37 % 90), float(i * 53 % 90), 0)});
      }
  return out;
}

/// The scene made on the world layer directly: a static box per platform, a body and a box
/// per piece of debris; `debrisReports` off leaves the debris's contacts unreported.
inline void Build(PhysicsWorld& world, bool debrisReports = true) {
  for (const Placement& p : Platforms()) {
    ColliderDef def;
    def.position = p.position;
    world.CreateCollider(def);
  }
  for (const Placement& p : Debris()) {
    BodyDef body;
    body.position = p.position;
    body.rotation = p.rotation;
    ColliderDef box;
    box.shape = BoxShape{{}, {kDebrisSize, kDebrisSize, kDebrisSize}};
    box.body = world.CreateBody(body);
    box.reportContacts = debrisReports;
    world.CreateCollider(box);
  }
}

}  // namespace debris_scene
