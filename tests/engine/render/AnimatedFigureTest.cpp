// Baked-animation figures: the bundle file and its checks, poses over time, and crowds drawn
// instanced with each figure posed on the GPU from its figure's pose texture.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/render/AnimationBundle.h>
#include <engine/render/AnimationInstance.h>
#include <engine/render/AnimationInstancing.h>
#include <engine/render/Camera.h>
#include <engine/render/CameraProjection.h>
#include <engine/render/InstancedFigureRenderer.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshPrimitives.h>
#include <engine/render/RenderEnvironment.h>
#include <engine/render/RenderSystem.h>
#include <engine/render/Renderer.h>
#include <engine/render/Screenshot.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "OffscreenFixture.h"
#include "testkit/AllocationCounter.h"
#include "testkit/WorldFixture.h"

namespace engine::test {
namespace {

// Appends one bone's pose as three rows of four floats: no rotation, with the translation in the
// last column. The order of the calls decides which frame and bone a pose belongs to.
void Translation(std::vector<float>& poses, Vector3 t) {
  const float rows[12] = {1, 0, 0, t.x, 0, 1, 0, t.y, 0, 0, 1, t.z};
  poses.insert(poses.end(), rows, rows + 12);
}

// A unit box on two bones (bottom half bone 0, top half bone 1). "Lift" holds bone 0 still and
// raises bone 1 by 3 m over its second frame; "Still" is one rest frame.
BakedFigureData LiftFigure(const char* name = "Lifter") {
  BakedFigureData f;
  f.name = name;
  f.boneCount = 2;
  f.mesh = MeshPrimitives::Box({1, 1, 1});
  // The bone of each vertex travels in uv.x: vertices above y = 0 get bone 1, the others bone 0.
  for (size_t i = 0; i < f.mesh.vertices.size(); ++i) f.mesh.uv[i] = {f.mesh.vertices[i].y > 0 ? 1.0f : 0.0f, 0};
  // Lift has two frames and Still has one, both at one frame a second. Parsing works out that
  // Still begins at row 2, after Lift's rows 0 and 1.
  f.clips = {{"Lift", 1, 0, 2}, {"Still", 1, 0, 1}};
  // Poses run frame by frame, with bone 0 before bone 1 in each: 3 frames of 2 bones make 6 calls.
  // The fourth, the only one that moves anything, is bone 1 in Lift's second frame.
  Translation(f.poses, {});
  Translation(f.poses, {});
  Translation(f.poses, {});
  Translation(f.poses, {0, 3, 0});
  Translation(f.poses, {});
  Translation(f.poses, {});
  return f;
}

std::vector<uint8_t> LiftBundle() { return AnimationBundle::Serialize({LiftFigure()}); }

TEST(AnimationBundle, ReadsBackWhatWasWrittenWithEachClipsFirstRow) {
  auto bundle = AnimationBundle::Parse(LiftBundle());
  ASSERT_TRUE(bundle);
  const BakedFigure* f = bundle->Find("Lifter");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(bundle->Find("Other"), nullptr);
  EXPECT_EQ(f->boneCount(), 2);
  EXPECT_EQ(f->frameCount(), 3);
  EXPECT_EQ(f->FindClip("Still"), 1);
  EXPECT_EQ(f->data().clips[1].firstFrame, 2);
  EXPECT_EQ(f->data().poses, LiftFigure().poses);
  EXPECT_EQ(f->mesh().triangleCount(0), 12);
  EXPECT_EQ(f->data().mesh.uv, LiftFigure().mesh.uv);
  // Culling must keep a figure whose pose reaches beyond its rest shape.
  EXPECT_NEAR(f->bounds().max().y, 3.5f, 1e-4);
  // The box spans y -0.5 to 0.5 at rest. Bone 0 never moves, so the lower edge stays, while the
  // top reaches 0.5 + 3 = 3.5.
  EXPECT_NEAR(f->bounds().min().y, -0.5f, 1e-4);
}

// Every damage is refused with a reason; no prefix of a good file is a good file.
TEST(AnimationBundle, RefusesDamagedFilesWithAReasonAndNeverCrashes) {
  const std::vector<uint8_t> good = LiftBundle();
  // Starts at zero bytes and stops one short of the full file, so each field is cut off at each of
  // its bytes.
  for (size_t n = 0; n < good.size(); ++n) {
    std::string error;
    EXPECT_FALSE(AnimationBundle::Parse(std::span(good.data(), n), &error)) << "prefix of " << n << " bytes";
    EXPECT_FALSE(error.empty());
  }
  // Returns a copy of the good file with four bytes overwritten, so each case is damaged in one
  // place only.
  auto withU32 = [&](size_t at, uint32_t v) {
    std::vector<uint8_t> b = good;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  // Layout: magic 4, version 4, count 4, name length 4 + "Lifter" 6, bones 4, vertices 4, then 28 bytes a vertex.
  const size_t bones = 22, firstVertex = 30, firstBone = firstVertex + 24;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  uint32_t nanBits;
  // The float's bits are copied into an integer because withU32 writes only integers.
  std::memcpy(&nanBits, &nan, 4);
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"foreign magic", withU32(0, 0x46464952)},
      {"newer version", withU32(4, 2)},
      {"no figures", withU32(8, 0)},
      {"absurd figure count", withU32(8, 1u << 30)},
      {"no bones", withU32(bones, 0)},
      {"a vertex on a bone that does not exist", withU32(firstBone, 2)},
      {"a non-finite position", withU32(firstVertex + 4, nanBits)},
      {"bytes after the end", trailing},
  };
  // The figure has bones 0 and 1, so a vertex naming bone 2 is just out of range. The position
  // case hits the first vertex's y, four bytes into the vertex.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AnimationBundle::Parse(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  EXPECT_FALSE(AnimationBundle::Load("/nonexistent/animationtexture", &error));
  // The message must name the path, so that someone reading the log can tell which file was not
  // found.
  EXPECT_NE(error.find("/nonexistent/animationtexture"), std::string::npos) << error;
}

TEST(BakedFigure, PosesLoopOverTheClipAndBlendBetweenNeighbouringFrames) {
  auto bundle = AnimationBundle::Parse(LiftBundle());
  ASSERT_TRUE(bundle);
  const BakedFigure& f = *bundle->Find("Lifter");
  struct Case {
    int clip;
    double seconds;
    AnimationPose pose;
  } cases[] = {
      {0, 0.0, {0, 1, 0}},   {0, 0.25, {0, 1, 0.25f}}, {0, 1.5, {1, 0, 0.5f}},  // the last frame blends into the first
      {0, 2.25, {0, 1, 0.25f}}, {1, 7.3, {2, 2, 0.3f}},  {5, 1.0, {0, 0, 0}},     // no such clip: the first row
  };
  // Lift lasts 2 s, so 2.25 s wraps to 0.25 s: a quarter of the way from row 0 to row 1. At 1.5 s
  // it is halfway from row 1 back to row 0. Still has one frame, so at 7.3 s both rows are 2 and
  // the blend of 0.3 changes nothing.
  for (const Case& c : cases) {
    AnimationPose p = f.PoseAt(c.clip, c.seconds);
    EXPECT_EQ(p.frameA, c.pose.frameA) << c.clip << " at " << c.seconds;
    EXPECT_EQ(p.frameB, c.pose.frameB) << c.clip << " at " << c.seconds;
    EXPECT_NEAR(p.blend, c.pose.blend, 1e-4) << c.clip << " at " << c.seconds;
  }
}

// Without lighting a pixel shows the material's own colour, so the tests can compare it with plain
// red or green.
Material Unlit(Color c) {
  Material m(c);
  m.unlit = true;
  return m;
}

class AnimatedFigureDraw : public OffscreenTest {
 protected:
  // Projects a world point to the screen and reads that pixel. Screen y counts from the bottom,
  // hence PixelFromBottom; the point has to lie inside the view.
  Rgba PixelAt(const Image& img, const CameraProjection& cam, Vector3 world) {
    Vector3 s = cam.WorldToScreenPoint(world);
    return PixelFromBottom(img, static_cast<int>(s.x), static_cast<int>(s.y));
  }
};

TEST_F(AnimatedFigureDraw, EachVertexFollowsItsBoneToThePoseOfItsFrame) {
  auto bundle = AnimationBundle::Parse(LiftBundle());
  ASSERT_TRUE(bundle);
  const BakedFigure& f = *bundle->Find("Lifter");
  Renderer renderer(*device);
  // The camera stands at z = -10 and looks along +z, so it sees the boxes' front faces at z =
  // -0.5, where the sampled points lie.
  CameraProjection cam = CameraProjection::Perspective({0, 2, -10}, Quaternion::identity(), 60.0f,
                                                       {static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0.3f, 100.0f);
  RenderEnvironment env;
  // With a black sky, a black pixel means that no figure covers it.
  env.skyTop = Color::black();
  Material red = Unlit({1, 0, 0}), green = Unlit({0, 1, 0});
  // Figures are submitted between BeginFrame and EndFrame; the counts and the picture are read
  // only after EndFrame.
  renderer.BeginFrame(cam.view(), cam.projection(), env);
  // At rest on the left; on the right the top half is lifted 3 m; in the middle halfway.
  renderer.SubmitAnimated(f, red, Matrix4x4::TRS({-2.5f, 0, 0}, Quaternion::identity(), Vector3::one()), {0, 0, 0});
  // Both rows are 1, Lift's second frame, so the pose is fully lifted whatever the blend.
  renderer.SubmitAnimated(f, green, Matrix4x4::TRS({2.5f, 0, 0}, Quaternion::identity(), Vector3::one()), {1, 1, 0});
  renderer.SubmitAnimated(f, red, Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), Vector3::one()), {0, 1, 0.5f});
  renderer.EndFrame();
  EXPECT_EQ(renderer.stats().drawCalls, 1) << "one figure, one look: the colours ride with the instances";
  EXPECT_EQ(renderer.stats().instances, 3);
  Image img = CaptureScreen(*device);
  EXPECT_TRUE(Near(PixelAt(img, cam, {-2.5f, 0.3f, -0.5f}), 1, 0, 0)) << "the rest pose's top half";
  EXPECT_TRUE(Near(PixelAt(img, cam, {-2.5f, 2.0f, -0.5f}), 0, 0, 0)) << "nothing above the resting figure";
  // Lifted: the bottom half stays, the top half's face now spans y 0 to 3.5 (stretched between them).
  EXPECT_TRUE(Near(PixelAt(img, cam, {2.5f, -0.3f, -0.5f}), 0, 1, 0));
  // The lifted top edge is at 0.5 + 3 = 3.5, so 3.3 falls just below it.
  EXPECT_TRUE(Near(PixelAt(img, cam, {2.5f, 3.3f, -0.5f}), 0, 1, 0)) << "the lifted top";
  // Half a blend lifts the top by 1.5 m to y = 2.0, so 1.8 is still on the figure and the next
  // point, 2.6, is above it.
  EXPECT_TRUE(Near(PixelAt(img, cam, {0, 1.8f, -0.5f}), 1, 0, 0)) << "halfway: lifted 1.5 m";
  EXPECT_TRUE(Near(PixelAt(img, cam, {0, 2.6f, -0.5f}), 0, 0, 0)) << "halfway: not further";
}

// A crowd through the components, as the game builds one: prototype, clip, own colours.
// The shipped stickman unless told otherwise.
class Crowd {
 public:
  // Sets up the camera, the device and the bundle first, then the figures. The device and the
  // bundle go to process-wide objects that outlive the crowd, so a test has to detach the device
  // itself.
  explicit Crowd(int count, RenderDevice* device, bool shipped = true) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 12, -30});
    cam->transform()->SetRotation(Quaternion::Euler(20, 0, 0));
    cam->AddComponent<Camera>();
    RenderSystem::Get().AttachDevice(device);
    std::string error;
    AnimationInstancing::Get().SetBundle(
        shipped ? AnimationBundle::Load(std::string(GLORM_CONTENT_DIR) + "/StreamingAssets/animationtexture", &error)
                : AnimationBundle::Parse(LiftBundle()));
    // A bundle that failed to load is reported here with its reason, not later as a puzzling count
    // of zero instances.
    EXPECT_NE(AnimationInstancing::Get().bundle(), nullptr) << error;
    for (int i = 0; i < count; ++i) {
      GameObject* o = GameObject::Create("Figure" + std::to_string(i));
      // Rows of twenty, 1 m apart and 2 m deep: figure 21 stands at x = 1 - 10 = -9 and z = 2. The
      // division is on integers, so a whole row shares one z.
      o->transform()->SetPosition({static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20) * 2});
      auto* a = o->AddComponent<AnimationInstance>();
      a->SetPrototype(shipped ? "Stickman" : "Lifter");
      a->SetClip(shipped ? "Walk" : "Lift");
      auto* r = o->AddComponent<InstancedFigureRenderer>();
      MaterialDesc look;
      // Odd and even figures differ only in colour, which must not split the crowd into two draws.
      look.color = i % 2 ? Color{1, 0, 0} : Color{0, 0, 1};
      r->SetMaterial(look);
      figures.push_back(o);
    }
  }
  // Plain pointers in order of creation, for tests that single out a figure; the crowd does not
  // destroy them.
  std::vector<GameObject*> figures;
};

TEST_F(AnimatedFigureDraw, TwoHundredStickmenInTwoColoursAreOneDrawCall) {
  testkit::WorldFixture fx;
  Crowd crowd(200, device.get());
  fx.Tick();
  const RenderFrameStats& stats = RenderSystem::Get().stats();
  EXPECT_EQ(stats.instances, 200);
  EXPECT_LE(stats.drawCalls, 3);
  // Tighter than the budget of three above: figures of the same shape share one instanced draw in
  // spite of their two colours.
  EXPECT_EQ(stats.drawCalls, 1);
  EXPECT_EQ(fx.errorCount(), 0);
  // RenderSystem outlives this test, so it must let go of the device that belongs to the fixture.
  RenderSystem::Get().AttachDevice(nullptr);
}

TEST_F(AnimatedFigureDraw, AStoppedAnimationHoldsItsPoseAndAHiddenFigureIsNotDrawn) {
  testkit::WorldFixture fx;
  Crowd crowd(3, device.get());
  fx.Tick();
  auto* walking = crowd.figures[0]->GetComponent<AnimationInstance>();
  auto* stopped = crowd.figures[1]->GetComponent<AnimationInstance>();
  stopped->SetEnabled(false);
  // Read after the component was disabled, so it is the exact time at which the clip should stay.
  const double held = stopped->ClipTime();
  const double before = walking->ClipTime();
  fx.RunFor(0.5f);
  EXPECT_NEAR(walking->ClipTime() - before, 0.5, 0.02);
  // Compared exactly, because a stopped clip must not move at all; the running ones get a
  // tolerance.
  EXPECT_EQ(stopped->ClipTime(), held);
  stopped->SetEnabled(true);
  fx.RunFor(0.25f);
  // Measured from the held time, so the half second spent disabled must not be made up on
  // resuming.
  EXPECT_NEAR(stopped->ClipTime() - held, 0.25, 0.02) << "resumes where it stopped";

  crowd.figures[2]->GetComponent<InstancedFigureRenderer>()->SetEnabled(false);
  fx.Tick();
  EXPECT_EQ(RenderSystem::Get().stats().instances, 2);
  // Two figures are still enabled when the bundle goes, so the next frame must get by with figures
  // that have nothing to show.
  AnimationInstancing::Get().Unload();
  fx.Tick();
  EXPECT_EQ(RenderSystem::Get().stats().instances, 0) << "nothing to draw without the bundle";
  RenderSystem::Get().AttachDevice(nullptr);
}

TEST_F(AnimatedFigureDraw, SteadyCrowdFramesDoNotTouchTheHeap) {
  // Has to come before the counting; where the driver's allocations cannot be told apart, the
  // count would mean nothing and the test is skipped.
  if (!testkit::AllocationCounter::IgnoreGraphicsDriver())
    GTEST_SKIP() << "this build cannot tell the GL driver's allocations from ours";
  testkit::WorldFixture fx;
  Crowd crowd(200, device.get());
  // The first frames may allocate while buffers grow to the size of the crowd, so they run before
  // counting starts.
  fx.Tick(3);
  // Counts on all threads, so an allocation moved to a worker would still show.
  testkit::AllocationCounter allocations(testkit::AllocationCounter::Threads::All);
  fx.Tick(5);
  EXPECT_EQ(allocations.Count(), 0);
  RenderSystem::Get().AttachDevice(nullptr);
}

}  // namespace
}  // namespace engine::test
