/*
 * Checks how menu panels slide off a 720x1280 screen and back, how a background dims with its
 * menu, and how a camera target reads once its transform is destroyed. The panel tests share a
 * fixture whose Load writes and loads a one-panel scene for a given side, pivot and start state;
 * its pointers are null until then. Tests drive the animation directly or through the menu on the
 * same object, then let simulated time run past the slide before reading position and active flag.
 * The last test builds its own small world.
 */
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/ui/UIImage.h>
#include <game/menus/BaseMenu.h>
#include <game/menus/EmergenceAnimation.h>
#include <game/menus/MenuBackGround.h>
#include <game/menus/TargetForCamera.h>
#include <gtest/gtest.h>

#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

using namespace game;
using engine::Vector2;
using engine::Vector3;
using Direction = EmergenceAnimation::Direction;

namespace {

// Goes into the scene text and into Slide alike, so the wait always matches the animation.
constexpr float Duration = 0.5f;

// Writes a JSON array for the scene text, for example [0.500000,0.500000].
std::string V2(Vector2 v) { return "[" + std::to_string(v.x) + "," + std::to_string(v.y) + "]"; }

// A 720x1280 overlay canvas holding one 200x100 panel whose pivot stands 100 right of and
// 50 above the screen's centre, with a dim background behind it.
class PanelTest : public ::testing::Test {
 protected:
  PanelTest() { engine::Application::SetScreenSize({720, 1280}); }

  void Load(Direction side, Vector2 pivot, bool hideInStart) {
    fx.content().Write("scenes/Menu.json", R"({"kind":"scene","objects":[
      {"name":"Canvas","components":[{"type":"RectTransform"},{"type":"Canvas"}],"children":[
        {"name":"Dim","components":[{"type":"RectTransform","fields":{"_anchorMin":[0,0],"_anchorMax":[1,1]}},
          {"type":"UIImage","fields":{"_color":[0.1,0.1,0.2,1]}},{"type":"MenuBackGround","fields":{"_menu":"@menu"}}]},
        {"name":"Panel","components":[
          {"type":"RectTransform","id":"rect","fields":{"_pivot":)" + V2(pivot) +
                                           R"(,"_anchoredPosition":[100,50],"_sizeDelta":[200,100]}},
          {"type":"EmergenceAnimation","fields":{"_showSide":)" + std::to_string(static_cast<int>(side)) +
                                           R"(,"_panel":"@rect","_duration":)" + std::to_string(Duration) +
                                           R"(,"_hideInStart":)" + (hideInStart ? "true" : "false") + R"(}},
          {"type":"BaseMenu","id":"menu"}]}]}]})");
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow("Menu", &error)) << error;
    fx.Tick();  // the first frame reads the screen's corners
    panel = testkit::Find(fx, "Canvas/Panel");
    animation = panel->GetComponent<EmergenceAnimation>();
    menu = panel->GetComponent<BaseMenu>();
    dim = testkit::Get<engine::UIImage>(fx, "Canvas/Dim");
  }
  Vector3 Position() const { return panel->transform()->localPosition(); }
  // 0.6 s for a 0.5 s slide, so the end position and the completion callback have both been
  // reached.
  void Slide() { fx.RunFor(Duration + 0.1f, 0.05f); }

  testkit::WorldFixture fx;
  engine::GameObject* panel = nullptr;
  EmergenceAnimation* animation = nullptr;
  BaseMenu* menu = nullptr;
  engine::UIImage* dim = nullptr;
};

TEST_F(PanelTest, EachSideSlidesThePanelJustPastItsScreenEdgeAndKeepsTheOtherCoordinate) {
  // Worked for Right with a centred pivot: the corner at 360 lies 260 from the panel at 100, so
  // 100 + 260 + 360 + 200 × 0.5 = 820. Left and Bottom use the rest of the size beyond the pivot:
  // with pivot 0, -360 - 360 - 200 = -920.
  struct Case {
    Direction side;
    Vector2 pivot;
    Vector3 hidden;  // the local position once the slide ended
  };
  // Right:  x = P + screen corner in the panel's space + W/2 + width × pivot x, and so on.
  const Case cases[] = {
      {Direction::Right, {0.5f, 0.5f}, {820, 50, 0}},
      {Direction::Left, {0.5f, 0.5f}, {-820, 50, 0}},
      {Direction::Top, {0.5f, 0.5f}, {100, 1330, 0}},
      {Direction::Bottom, {0.5f, 0.5f}, {100, -1330, 0}},
      {Direction::Right, {0, 0}, {720, 50, 0}},
      {Direction::Left, {0, 0}, {-920, 50, 0}},
      {Direction::Top, {0, 0}, {100, 1280, 0}},
      {Direction::Bottom, {0, 0}, {100, -1380, 0}},
  };
  for (const Case& c : cases) {
    const std::string name = "side " + std::to_string(static_cast<int>(c.side)) + " pivot " + V2(c.pivot);
    // A new scene for every case, so no position is carried over from the slide before.
    Load(c.side, c.pivot, false);
    const Vector3 laidOut = Position();
    EXPECT_EQ(laidOut, (Vector3{100, 50, 0})) << name;
    // Only the coordinate that moves is compared here; the other one is checked on the panel
    // itself after the slide.
    const Vector2 end = animation->EndPosition(c.side);
    if (c.side == Direction::Right || c.side == Direction::Left)
      EXPECT_FLOAT_EQ(end.x, c.hidden.x) << name;
    else
      EXPECT_FLOAT_EQ(end.y, c.hidden.y) << name;

    bool completed = false;
    // The second argument asks for the panel to be deactivated once the slide is over.
    animation->Hide([&] { completed = true; }, true);
    Slide();
    EXPECT_NEAR(Position().x, c.hidden.x, 1e-3f) << name;
    EXPECT_NEAR(Position().y, c.hidden.y, 1e-3f) << name;
    EXPECT_TRUE(completed) << name;
    EXPECT_FALSE(panel->activeSelf()) << name;

    animation->Show();
    EXPECT_TRUE(panel->activeSelf()) << name << ": shown at once, before the slide";
    Slide();
    // Compared exactly, not nearly: the panel must land on its stored start point, with no drift
    // from sliding out and in.
    EXPECT_EQ(Position(), laidOut) << name;
  }
}

TEST_F(PanelTest, APanelHiddenInStartWaitsOffScreenAndInactive) {
  Load(Direction::Left, {0.5f, 0.5f}, true);
  Slide();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_NEAR(Position().x, -820, 1e-3f);
  // The laid-out place is remembered before the panel is moved away; otherwise Open would have
  // nowhere to return to but -820.
  EXPECT_EQ(animation->startPoint(), (Vector3{100, 50, 0}));
  menu->Open();
  Slide();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Position(), (Vector3{100, 50, 0}));
}

TEST_F(PanelTest, ANewSlideReplacesTheOneUnderWay) {
  Load(Direction::Right, {0.5f, 0.5f}, false);
  bool hidden = false;
  menu->Close([&] { hidden = true; }, true);
  // Stops halfway, at 0.25 s, so the closing slide is still running when Open replaces it. Had its
  // ending survived, it would have deactivated the reopened panel.
  fx.RunFor(Duration / 2, 0.05f);
  menu->Open();
  Slide();
  EXPECT_FALSE(hidden) << "the interrupted close never completes";
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Position(), (Vector3{100, 50, 0}));
}

TEST_F(PanelTest, TheBackgroundDimsWhileTheMenuIsOpenFromTheMomentItsSlideStarts) {
  Load(Direction::Bottom, {0.5f, 0.5f}, true);
  // The scene gives the image an alpha of 1, so the 0 comes from the background following a menu
  // that starts closed.
  EXPECT_FLOAT_EQ(dim->alpha(), 0.0f);
  menu->Open();
  EXPECT_FLOAT_EQ(dim->alpha(), 0.6f);
  EXPECT_FLOAT_EQ(dim->color().r, 0.1f) << "only the alpha changes";
  Slide();
  // An empty callback is allowed, and false keeps the panel active after it has slid out, so the
  // next Open starts from an active panel.
  menu->Close({}, false);
  EXPECT_FLOAT_EQ(dim->alpha(), 0.0f) << "closed is raised as the slide starts";
  Slide();
  EXPECT_TRUE(panel->activeSelf()) << "closed without disabling";
  menu->Open();
  EXPECT_FLOAT_EQ(dim->alpha(), 0.6f);
}

TEST(TargetForCameraTest, ReadsAsEmptyOnceItsTransformIsGone) {
  testkit::WorldFixture fx;
  fx.content().Write("scenes/Boss.json", R"({"kind":"scene","objects":[
      {"name":"Head","id":"head"},
      {"name":"Target","components":[{"type":"TargetForCamera","fields":{"_transform":"@head"}}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Boss"));
  auto* target = testkit::Get<TargetForCamera>(fx, "Target");
  engine::GameObject* head = testkit::Find(fx, "Head");
  EXPECT_EQ(target->Target(), head->transform());
  engine::Destroy(head);
  // Destruction takes effect with the frame, so the target is read only after a tick; it must then
  // give null and not the old pointer.
  fx.Tick();
  EXPECT_EQ(target->Target(), nullptr);
}

}  // namespace
