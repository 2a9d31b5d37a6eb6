// The component layer drawing a small scene offscreen: batching per mesh and material,
// fog from the scene's settings, culling, per-renderer material copies and render textures.
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/Material.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/RenderSettings.h>
#include <engine/render/RenderSystem.h>
#include <engine/render/RenderTextureAsset.h>
#include <engine/render/Screenshot.h>

#include <memory>

#include "OffscreenFixture.h"
#include "testkit/WorldFixture.h"

namespace engine::test {
namespace {

// Camera at eye height 2, ten metres before the origin, looking +Z, under a gradient sky.
// Fog from 15 to 40 m: the boxes at 10 m are clear, the far box at 70 m is only fog.
const char* kStreet = R"({"kind": "scene", "objects": [
  {"name": "Camera", "position": [0, 2, -10], "components": [{"type": "Camera", "fields": {
     "_clear": "gradient", "_backgroundColor": [0.2, 0.4, 0.8, 1], "_skyBottomColor": [0.9, 0.9, 0.6, 1],
     "_farClip": 200}}]},
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "fields": {"_intensity": 0.8}}]},
  {"name": "Style", "components": [{"type": "RenderSettings", "fields": {
     "_fogColor": [0.7, 0.7, 0.7, 1], "_fogStart": 15, "_fogEnd": 40}}]},
  {"name": "BoxL", "position": [-2, 2, 0], "components": [{"type": "MeshRenderer", "fields": {
     "_shape": {"kind": "box"}, "_materials": [{"color": [1, 0, 0, 1], "unlit": true}]}}]},
  {"name": "BoxM", "position": [0, 2, 0], "components": [{"type": "MeshRenderer", "fields": {
     "_shape": {"kind": "box"}, "_materials": [{"color": [1, 0, 0, 1], "unlit": true}]}}]},
  {"name": "BoxR", "position": [2, 2, 0], "components": [{"type": "MeshRenderer", "fields": {
     "_shape": {"kind": "box"}, "_materials": [{"color": [1, 0, 0, 1], "unlit": true}]}}]},
  {"name": "BallL", "position": [-2, 5, 0], "components": [{"type": "MeshRenderer", "fields": {
     "_shape": {"kind": "sphere", "radius": 0.6}, "_materials": [{"color": [0, 1, 0, 1], "shading": "smooth"}]}}]},
  {"name": "BallR", "position": [2, 5, 0], "components": [{"type": "MeshRenderer", "fields": {
     "_shape": {"kind": "sphere", "radius": 0.6}, "_materials": [{"color": [0, 1, 0, 1], "shading": "smooth"}]}}]},
  {"name": "Far", "position": [0, 8, 60], "components": [{"type": "MeshRenderer", "fields": {
     "_shape": {"kind": "box", "size": [6, 6, 6]}, "_materials": [{"color": [1, 1, 0, 1], "unlit": true}]}}]},
  {"name": "House", "position": [0, -2, 0], "components": [{"type": "MeshRenderer", "fields": {
     "_meshAsset": "meshes/House",
     "_materials": [{"color": [1, 1, 1, 1], "unlit": true}, {"color": [0.5, 0, 0.5, 1], "unlit": true}]}}]},
  {"name": "Behind", "position": [0, 2, -30], "components": [{"type": "MeshRenderer", "fields": {
     "_shape": {"kind": "box"}, "_materials": [{"color": [0, 0, 1, 1]}]}}]},
  {"name": "Hidden", "active": false, "position": [0, 0, 0], "components": [{"type": "MeshRenderer", "fields": {
     "_shape": {"kind": "cylinder"}}}]}
]})";

// Walls in submesh 0, roof in submesh 1: one renderer, two batches.
const char* kHouse = R"({"kind": "asset", "type": "MeshAsset", "fields": {"_parts": [
  {"shape": {"kind": "box", "size": [2, 1, 1]}},
  {"shape": {"kind": "cone", "radius": 1, "height": 1}, "position": [0, 1, 0], "submesh": 1}]}})";

// Joins an offscreen device to a world that loads its scenes from written JSON. Tests load a
// scene, change objects if needed, and call Tick to run a frame that the cameras draw onto the
// device. They then read the statistics from the shared RenderSystem and the pixels from the
// surface. Both describe the latest frame, so a change shows up only after another Tick.
class SceneRenderTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be checked here
    // before the device is used. The world then stays null, and resetting it in TearDown does
    // nothing.
    if (IsSkipped()) return;
    fx = std::make_unique<testkit::WorldFixture>();
    fx->content().Write("scenes/Street.json", kStreet);
    fx->content().Write("meshes/House.json", kHouse);
    // The render system gets a plain pointer while the fixture keeps ownership of the device.
    RenderSystem::Get().AttachDevice(device.get());
  }
  void TearDown() override {
    fx.reset();  // the world before the device it draws on
    OffscreenTest::TearDown();
  }

  // Finds the pixel where the main camera shows a world point. A scene with a main camera must be
  // loaded and the point must be in view, since the result is used as an image position without a
  // range check. Whatever is nearest along that line of sight supplies the colour, not necessarily
  // the object at the point.
  Rgba PixelOf(const Image& img, Vector3 world) {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return PixelFromBottom(img, static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // Looks through root objects only and stops at the first matching name. Null means either that
  // no root has the name or that the one found has no MeshRenderer.
  MeshRenderer* Renderer(const char* name) {
    for (GameObject* root : fx->world().activeScene()->roots())
      if (root->name() == name) return root->GetComponent<MeshRenderer>();
    return nullptr;
  }

  // Held by pointer so that it can be created after the skip check and destroyed before the base
  // class closes the device.
  std::unique_ptr<testkit::WorldFixture> fx;
};

TEST_F(SceneRenderTest, DrawsOneCallPerMeshAndMaterialAndFogsTheFarBox) {
  ASSERT_TRUE(fx->world().LoadSceneNow("Street"));
  fx->Tick();
  const RenderFrameStats& st = RenderSystem::Get().stats();
  // Sky, then one draw per look, every mesh here being small: the unlit boxes with the
  // house's walls and roof, and the lit balls.
  EXPECT_EQ(st.drawCalls, 3);
  // Three near boxes, two balls, the far box and the two submeshes of the house make 8. The
  // inactive object and the box behind the camera add nothing.
  EXPECT_EQ(st.instances, 3 + 2 + 1 + 2);
  EXPECT_EQ(st.cameras, 1);
  // The camera stands at z -10 and looks along +Z, so the box at z -30 is out of view. The
  // inactive object isn't counted as culled, because it is never a candidate.
  EXPECT_EQ(st.culled, 1) << "the box behind the camera";

  Image img = CaptureScreen(*device);
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  EXPECT_TRUE(Near(PixelOf(img, {0, 2, 0}), 1, 0, 0)) << "near box, clear of fog";
  // The front of this box is at z 57, which is 67 m from the camera and well past the fog end at
  // 40. None of its yellow is left.
  EXPECT_TRUE(Near(PixelOf(img, {0, 8, 60}), 0.7f, 0.7f, 0.7f)) << "far box, all fog";
  // The point itself lies inside the walls, whose top is at y -1.5. The line of sight drops from y
  // 2 and passes the front wall's plane at z -0.5 with y about -1.42, just above the wall, so it
  // meets the roof first.
  EXPECT_TRUE(Near(PixelOf(img, {0, -1.6f, 0}), 0.5f, 0, 0.5f)) << "roof slot";
  EXPECT_TRUE(Near(PixelFromBottom(img, kWidth / 2, kHeight - 1), 0.2f, 0.4f, 0.8f, 4)) << "sky top";
  // With a radius of 0.6, a point 0.59 in front of the centre lies just under the surface that
  // faces the camera, so its pixel falls on the ball. Brightness depends on the light's angle,
  // hence a lower bound instead of an exact colour.
  Rgba ball = PixelOf(img, {2, 5, -0.59f});
  EXPECT_GT(ball.g, 40) << "lit sphere";
  EXPECT_EQ(ball.r, ball.b);
  EXPECT_EQ(fx->errorCount(), 0);
}

TEST_F(SceneRenderTest, StyleChangesAndMaterialCopiesShowInTheNextFrame) {
  ASSERT_TRUE(fx->world().LoadSceneNow("Street"));
  // This first frame draws the old look, so the second one has to notice the changes and not
  // merely read the starting values.
  fx->Tick();
  FindObjectOfType<RenderSettings>()->SetFogColor({0.1f, 0.6f, 0.1f});
  MeshRenderer* middle = Renderer("BoxM");
  ASSERT_NE(middle, nullptr);
  // Taken before material() is called, because that call gives the renderer its own copy.
  // Comparing the two pointers then shows that a copy was really made.
  const Material* shared = middle->sharedMaterial();
  Material* own = middle->material();
  ASSERT_NE(own, shared);
  own->color = {0, 0, 1};
  EXPECT_EQ(Renderer("BoxL")->sharedMaterial()->color.b, 0) << "the neighbours keep the shared look";

  fx->Tick();
  // Colour travels with each instance, so a blue box can share a draw with red ones. A difference
  // in look, such as lit against unlit, would need another draw.
  EXPECT_EQ(RenderSystem::Get().stats().drawCalls, 3) << "a copy differing only in colour stays in its neighbours' draw";
  Image img = CaptureScreen(*device);
  EXPECT_TRUE(Near(PixelOf(img, {0, 2, 0}), 0, 0, 1));
  EXPECT_TRUE(Near(PixelOf(img, {-2, 2, 0}), 1, 0, 0));
  // The far box is nothing but fog, so its pixel shows the new fog colour directly.
  EXPECT_TRUE(Near(PixelOf(img, {0, 8, 60}), 0.1f, 0.6f, 0.1f));

  // A shared look again rejoins the batch.
  middle->SetMaterial(0, middle->materials()[0]);
  fx->Tick();
  EXPECT_EQ(RenderSystem::Get().stats().drawCalls, 3);
}

TEST_F(SceneRenderTest, CullingMaskAndDisabledRenderersLeaveObjectsOut) {
  ASSERT_TRUE(fx->world().LoadSceneNow("Street"));
  Renderer("Far")->gameObject()->layer = 5;
  // The mask has one bit per layer. Clearing bit 5 hides the far box, the only object moved to
  // that layer, and leaves the other layers visible.
  Camera::main()->SetCullingMask(~(1 << 5));
  // The two balls are removed in different ways, one by disabling its component and the other by
  // deactivating its whole object. Both must go for the lit look to lose its draw.
  Renderer("BallL")->SetEnabled(false);
  Renderer("BallR")->gameObject()->SetActive(false);
  fx->Tick();
  // One draw fewer than in the full scene, and the balls account for it. Hiding the far box saves
  // none, since the other unlit meshes still need their shared draw.
  EXPECT_EQ(RenderSystem::Get().stats().drawCalls, 2) << "sky, and the unlit boxes, walls and roof in one draw";
  // The far box is counted because of the mask and the box at z -30 because it is out of view. The
  // disabled and inactive balls are not counted.
  EXPECT_EQ(RenderSystem::Get().stats().culled, 2);
}

TEST_F(SceneRenderTest, ACameraDrawsIntoARenderTextureThatAMaterialShows) {
  // Written before the scene is loaded, because both the plane's material and the second camera
  // refer to this asset by its path.
  fx->content().Write("targets/Spot.json",
                      R"({"kind": "asset", "type": "RenderTextureAsset", "fields": {"_width": 64, "_height": 64}})");
  // The subject and its camera stand 100 m to the side, so the main camera can see the red box
  // only through the texture on the plane. The plane is turned upright to face the main camera.
  fx->content().Write("scenes/Spot.json", R"({"kind": "scene", "objects": [
    {"name": "Main", "position": [0, 0, -5], "components": [{"type": "Camera", "fields": {"_depth": 1}}]},
    {"name": "Screen", "rotation": [-90, 0, 0], "components": [{"type": "MeshRenderer", "fields": {
       "_shape": {"kind": "plane", "size": [4, 1, 4]},
       "_materials": [{"renderTexture": "targets/Spot", "unlit": true, "doubleSided": true}]}}]},
    {"name": "SpotCamera", "position": [100, 0, -3], "components": [{"type": "Camera", "fields": {
       "_depth": 5, "_targetTexture": "targets/Spot", "_backgroundColor": [0, 1, 0, 1]}}]},
    {"name": "Subject", "position": [100, 0, 0], "components": [{"type": "MeshRenderer", "fields": {
       "_shape": {"kind": "box"}, "_materials": [{"color": [1, 0, 0, 1], "unlit": true}]}}]}
  ]})");
  ASSERT_TRUE(fx->world().LoadSceneNow("Spot"));
  EXPECT_EQ(Camera::main()->gameObject()->name(), "Main") << "a render-texture camera is never the main one";
  // A single Tick has to be enough: the texture must be filled before the main camera draws the
  // plane, although the texture camera has the higher _depth.
  fx->Tick();
  EXPECT_EQ(RenderSystem::Get().stats().cameras, 2);

  // Loading by the same path must give the asset the camera drew into, otherwise the capture
  // wouldn't contain the red box.
  auto* spot = Resources::LoadAt<RenderTextureAsset>("targets/Spot");
  Image target = CaptureRenderTexture(spot->texture());
  // A fatal check, because the reads below index into the image at fixed positions.
  ASSERT_EQ(target.width, 64);
  EXPECT_TRUE(Near(PixelFromBottom(target, 32, 32), 1, 0, 0));
  EXPECT_TRUE(Near(PixelFromBottom(target, 2, 2), 0, 1, 0));

  Image screen = CaptureScreen(*device);
  EXPECT_TRUE(Near(PixelFromBottom(screen, kWidth / 2, kHeight / 2), 1, 0, 0)) << "the box, seen on the plane";
  // The plane spans -2 to 2, so 1.6 is nine tenths of the way across it in both directions. That
  // lands near a corner of the texture, away from the box in its middle.
  EXPECT_TRUE(Near(PixelOf(screen, {1.6f, 1.6f, 0}), 0, 1, 0)) << "the spot camera's background";
}

}  // namespace
}  // namespace engine::test
