// The road shot of the shipped Level1 frames the monster at every size it reaches: the
// monster's height on screen, measured with the main camera's projection, stays within a
// band from the hatchling to the fully grown last shape (with a fixed shot the last shape
// stood three quarters of the screen high and hid the road ahead).
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/MeshRenderer.h>
#include <game/fight/Character.h>
#include <game/monster/Reincarnator.h>
#include <game/monster/Shape.h>
#include <game/monster/Size.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "E2eKit.h"

namespace {

/// The share of the screen's height that the box around the drawn parts of the shape the
/// monster wears covers on screen.
float ScreenShare(const engine::Camera& camera, const game::Shape& shape) {
  float lo = 1e9f, hi = -1e9f;
  for (engine::MeshRenderer* r : shape.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Bounds b = r->bounds();
    const engine::Vector3 mn = b.min(), mx = b.max();
    for (int i = 0; i < 8; ++i) {
      const engine::Vector3 corner{i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z};
      const engine::Vector3 p = camera.WorldToScreenPoint(corner);
      EXPECT_GT(p.z, 0) << "the monster is in front of the camera";
      lo = std::min(lo, p.y);
      hi = std::max(hi, p.y);
    }
  }
  return (hi - lo) / camera.projection().screenSize().y;
}

}  // namespace

TEST(CameraFraming, TheRoadShotKeepsTheMonsterWithinABandAtEveryStage) {
  testkit::WorldFixture fx{true};
  game::Autoplay run{fx.world(), e2e::Options()};
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().glorm() != nullptr; }, 2));
  game::Character* glorm = run.level().glorm();
  auto* size = glorm->GetComponent<game::Size>();
  auto* reincarnator = glorm->GetComponent<game::Reincarnator>();
  ASSERT_TRUE(size && reincarnator);

  // The starting size, each stage's threshold and the largest size.
  const float sizes[] = {1.0f, 1.4f, 2.1f, 3.0f};
  float last = 0;
  for (float s : sizes) {
    size->ChangeValue(s);
    run.Run(run.frame() + static_cast<int>(2.0f / e2e::Dt));  // the shot settles
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float share = ScreenShare(*camera, *reincarnator->CurrentShape());
    EXPECT_GE(share, 0.10f) << "size " << s << ": the monster stays easy to see";
    EXPECT_LE(share, 0.30f) << "size " << s << ": the monster leaves the road ahead in view";
    EXPECT_GT(share, last) << "size " << s << ": a grown monster still looks bigger";
    last = share;
  }
  EXPECT_EQ(fx.errorCount(), 0);
}
