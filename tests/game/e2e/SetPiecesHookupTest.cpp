// The set pieces of the shipped roads, wired as the content generator builds them: the
// river's plate raises both footbridges and sets the log drifting, its water scrolls, and
// a teleport pair stands on a split's empty branch.
#include <engine/core/Assets.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/render/Material.h>
#include <engine/render/MeshRenderer.h>
#include <game/monster/Shape.h>
#include <game/road/Bridge.h>
#include <game/road/BridgeButton.h>
#include <game/road/FlowDisplacement.h>
#include <game/road/GlormTrigger.h>
#include <game/road/Teleport.h>
#include <game/road/WaterMover.h>
#include <gtest/gtest.h>

#include "testkit/WorldFixture.h"

namespace {

// Spawns the road templates on their own, without loading a level scene, and checks the set pieces
// by their paths under the road's root. Nothing rides the road: the test calls the plate's
// triggers directly and then lets time pass in steps of this length. Each road gets a fresh world,
// so no state carries over and an error is counted against the road that caused it.
constexpr float Dt = 1.0f / 30.0f;

// Returns null when the template cannot be loaded, so callers assert on the result before using
// it. The road is created without a parent.
engine::GameObject* SpawnRoad(const char* path) {
  const auto* road = engine::Resources::LoadAt<engine::Template>(path);
  return road ? engine::Instantiate(road, nullptr) : nullptr;
}

// Gives null both when the path does not exist and when the object there lacks the component. The
// path is relative to root, which must not be null.
template <class T>
T* At(engine::GameObject* root, const char* path) {
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

TEST(SetPiecesHookup, TheRiversPlateRaisesItsFootbridgesAndSetsTheLogDrifting) {
  for (const char* road : {"templates/Roads/Dunes1", "templates/Roads/Garden1"}) {
    testkit::WorldFixture fx(true);
    engine::GameObject* root = SpawnRoad(road);
    ASSERT_NE(root, nullptr) << road;
    // The road's components get two frames to run before their resting state is read.
    fx.Tick(2, Dt);
    auto* left = At<game::Bridge>(root, "Part3/River/FootbridgeL");
    auto* right = At<game::Bridge>(root, "Part3/River/FootbridgeR");
    ASSERT_TRUE(left && right) << road;
    EXPECT_EQ(left->CurrentState(), game::Bridge::State::Closed) << road << ": sunk until the plate is pressed";
    EXPECT_LT(left->transform()->position().y, -20) << road;

    // A bare object with a Shape stands in for the monster's body.
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->AddComponent<game::Shape>();
    // The plate carries two components that react to a body, and both are entered by hand, as no
    // collision takes place here.
    At<game::BridgeButton>(root, "Part3/BridgePlate")->Enter(body);
    At<game::GlormTrigger>(root, "Part3/BridgePlate")->Enter(body);
    // Two seconds, about 60 steps of Dt, have to be enough for the bridge to finish rising and the
    // log to drift more than 5.
    fx.RunFor(2, Dt);
    EXPECT_EQ(right->CurrentState(), game::Bridge::State::Open) << road;
    // An open bridge rests slightly off its base height, lower by SettleDepth.
    EXPECT_NEAR(right->transform()->position().y, right->BaseY() - game::Bridge::SettleDepth, 1e-3f) << road;
    EXPECT_GT(At<game::FlowDisplacement>(root, "Part3/River/Log")->DistanceTravelled(), 5) << road;

    auto* water = At<engine::MeshRenderer>(root, "Part3/River/Water");
    // The scrolling shows in the material's texture offset; the water object itself need not move.
    EXPECT_GT(water->material(0)->GetTextureOffset(game::WaterMover::MainTex).x, 0.1f) << road << ": the water scrolls";
    EXPECT_NE(water->material(0)->texture, nullptr) << road << ": with its ripples";
    EXPECT_EQ(fx.errorCount(), 0) << road;
  }
}

TEST(SetPiecesHookup, ASplitsEmptyBranchCarriesAnEntranceAndAnExitFurtherOn) {
  for (const char* road : {"templates/Roads/Neon1", "templates/Roads/Frost1"}) {
    testkit::WorldFixture fx(true);
    engine::GameObject* root = SpawnRoad(road);
    ASSERT_NE(root, nullptr) << road;
    fx.Tick(1, Dt);
    engine::GameObject* branch = nullptr;
    // The branch is found by what it carries, not by name: the first direct child of the road that
    // has a TeleportIn.
    for (int i = 0; i < root->transform()->childCount() && !branch; ++i)
      if (root->transform()->GetChild(i)->Find("TeleportIn")) branch = root->transform()->GetChild(i)->gameObject();
    ASSERT_NE(branch, nullptr) << road;
    auto* in = At<game::Teleport>(branch, "TeleportIn");
    auto* out = At<game::Teleport>(branch, "TeleportOut");
    ASSERT_TRUE(in && out) << road;
    EXPECT_EQ(in->Type(), game::TeleportType::Entrance);
    EXPECT_EQ(out->Type(), game::TeleportType::Exit);
    // Measured in the entrance's own space, so the direction the branch runs in the world does not
    // matter. With an unscaled entrance at z 5 facing along z and an exit at z 20, the result is
    // 15, which passes.
    EXPECT_GT(in->transform()->InverseTransformPoint(out->transform()->position()).z, 10)
        << road << ": the exit is well down the branch";
    EXPECT_EQ(fx.errorCount(), 0) << road;
  }
}
