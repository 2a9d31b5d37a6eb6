// A level with many copies of one building fractures it once, off the main thread; the entry
// is pending until a pump on the main thread makes it ready or failed. Bad meshes fail at once.
#include <engine/demolition/FractureCache.h>
#include <engine/platform/BackgroundTasks.h>
#include <engine/platform/Log.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PropMeshes.h"

namespace {

using namespace engine;
using namespace demolition_test;

void FinishBackgroundWork() {
  BackgroundTasks::WaitIdle();
  BackgroundTasks::PumpCompletions();
}

TEST(FractureCache, ManyCopiesOfATemplateFractureItOnceAndWaitPendingThenReady) {
  FractureCache cache;
  MeshData building = BoxMesh({2, 3, 2});
  std::vector<std::shared_ptr<const FractureEntry>> copies;
  for (int i = 0; i < 50; ++i) copies.push_back(cache.Request("Props/Building2", &building, {30, 1}));
  EXPECT_EQ(cache.fracturesStarted(), 1);
  for (auto& c : copies) EXPECT_EQ(c, copies[0]);
  EXPECT_EQ(copies[0]->state(), FractureState::Pending) << "nothing is done on the main thread";

  BackgroundTasks::WaitIdle();
  EXPECT_EQ(copies[0]->state(), FractureState::Pending) << "the result is handed over on the main thread only";
  BackgroundTasks::PumpCompletions();
  ASSERT_EQ(copies[0]->state(), FractureState::Ready) << copies[0]->result().error;
  EXPECT_EQ(copies[0]->result().pieces.size(), 30u);

  // Another piece count or seed is another fracture; the same one is still cached.
  auto fewer = cache.Request("Props/Building2", &building, {8, 1});
  auto reseeded = cache.Request("Props/Building2", &building, {30, 2});
  EXPECT_EQ(cache.Request("Props/Building2", nullptr, {30, 1}), copies[0]) << "a cached entry needs no mesh";
  EXPECT_EQ(cache.fracturesStarted(), 3);
  FinishBackgroundWork();
  EXPECT_TRUE(fewer->ready() && reseeded->ready());
  EXPECT_EQ(cache.Find("Props/Building2", {8, 1}), fewer);
  EXPECT_EQ(cache.Find("Props/Lamp", {8, 1}), nullptr);
}

TEST(FractureCache, ABadMeshFailsAtOnceAndAFailedFractureFailsAfterThePump) {
  Log::SetConsoleEcho(false);
  FractureCache cache;
  int errors = Log::ErrorCount();
  auto missing = cache.Request("Props/NoMesh", nullptr);
  EXPECT_EQ(missing->state(), FractureState::Failed);
  EXPECT_EQ(missing->result().status, FractureStatus::MissingMesh);
  EXPECT_NE(missing->result().error.find("'Props/NoMesh'"), std::string::npos);
  EXPECT_EQ(Log::ErrorCount(), errors + 1);
  EXPECT_EQ(cache.fracturesStarted(), 0);

  // Passes the quick checks (finite, 6 points, a box of bounds) but has no volume.
  MeshData tilted;
  for (int i = 0; i < 6; ++i) tilted.vertices.push_back({float(i % 3), float(i / 3), float(i % 3 + i / 3)});
  auto flat = cache.Request("Props/Billboard", &tilted);
  EXPECT_EQ(flat->state(), FractureState::Pending);
  FinishBackgroundWork();
  EXPECT_EQ(flat->state(), FractureState::Failed);
  EXPECT_EQ(flat->result().status, FractureStatus::Degenerate);
  EXPECT_NE(flat->result().error.find("'Props/Billboard'"), std::string::npos);
  EXPECT_EQ(Log::ErrorCount(), errors + 2);
  Log::SetConsoleEcho(true);
}

}  // namespace
