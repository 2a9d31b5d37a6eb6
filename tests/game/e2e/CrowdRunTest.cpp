// Level1's crowd as shipped: the figures' bundle loads from the streaming assets, every figure
// is spawned onto the road's walkable area and stands there (a normal level never starts the
// arena), and the bot's run tramples the figures in its way.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/render/AnimationBundle.h>
#include <engine/render/AnimationInstancing.h>
#include <engine/render/InstancedFigureRenderer.h>
#include <game/monster/Size.h>
#include <game/world/Stickman.h>
#include <game/world/StickmanStorage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "E2eKit.h"

namespace {

// Drives the bot through Level1 in one continuous run and checks the crowd twice. The first check
// comes as soon as the storage holds figures, before the monster has got far: bundle, clips,
// navigation mesh and tints. The second comes once the road has ended: who is still alive and
// where each figure stands. The storage pointer found by the first wait is used again after the
// second.
TEST(CrowdRun, Level1sCrowdStandsOnTheRoadUntilTheBotsMonsterTramplesTheFiguresInItsWay) {
  testkit::WorldFixture fx(true);
  game::Autoplay run(fx.world(), e2e::Options());
  ASSERT_TRUE(run.Start());
  game::StickmanStorage* storage = nullptr;
  // The storage is looked up again on each step because there is none until the scene that holds
  // it has loaded, and an empty one does not count as ready either.
  ASSERT_TRUE(e2e::StepUntil(
      run,
      [&] {
        storage = engine::World::Current()->FindObjectOfType<game::StickmanStorage>();
        return storage && !storage->stickmans().empty();
      },
      5));
  ASSERT_EQ(storage->stickmans().size(), 20u);
  const engine::AnimationBundle* bundle = engine::AnimationInstancing::Get().bundle();
  ASSERT_NE(bundle, nullptr) << "the bundle in the streaming assets loaded";
  const engine::BakedFigure* figure = bundle->Find("Stickman");
  ASSERT_NE(figure, nullptr);
  EXPECT_GE(figure->FindClip("Idle"), 0);
  EXPECT_GE(figure->FindClip(game::Stickman::WalkClip), 0);
  std::vector<engine::Color> colours;
  for (const auto& s : storage->stickmans()) {
    EXPECT_TRUE(s->gameObject()->GetComponent<engine::NavMeshAgent>()->isOnNavMesh()) << s->gameObject()->path();
    const engine::Color c = s->gameObject()->GetComponent<engine::InstancedFigureRenderer>()->material().color;
    // Keeps each colour once, so the size of the list is the number of different tints among the
    // twenty figures.
    if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
  }
  EXPECT_GE(colours.size(), 4u) << "the crowd wears its template's tints in turn";

  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().roadEnded(); }, 90));
  int trampled = 0;
  for (const auto& s : storage->stickmans()) {
    trampled += s->isLife() ? 0 : 1;
    // The offset from the parent is measured on the ground plane only, so height is ignored: 0.03
    // along both x and z gives about 0.042 and passes.
    const engine::Vector3 d = s->transform()->position() - s->transform()->parent()->position();
    EXPECT_LT(std::sqrt(d.x * d.x + d.z * d.z), 0.05f) << s->gameObject()->path() << " stayed where it was put";
  }
  EXPECT_GT(trampled, 0) << "the monster starts in the middle of the road, where a row of figures stands";
  // Together with the check above, between 1 and 19 of the 20 figures must have been trampled.
  EXPECT_LT(trampled, 20) << "the figures at the far edges are out of its way";
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
