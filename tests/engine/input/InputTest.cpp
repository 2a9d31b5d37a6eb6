/*
 * Checks how injected mouse, finger, key and focus events become the state that Input reports for
 * a frame. Events go in through InputInjector, a Tick of the WorldFixture turns them into one
 * frame's state, and the assertions read that state afterwards. Touches and Buttons flatten it to
 * strings, so one comparison covers ids, phases, positions and deltas. Held buttons, fingers and
 * last positions carry over between ticks, so the steps inside a test depend on their order.
 * InputProbe takes the same readings from inside the frame.
 */
#include <engine/core/GameObject.h>
#include <engine/input/Input.h>
#include <engine/input/InputInjector.h>
#include <engine/platform/Application.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testkit/WorldFixture.h"

namespace engine {
namespace {

const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  // Reached only by a value outside the listed phases.
  return "?";
}

// "id:Phase@x,y+dx,dy" for every touch of the frame, space-separated.
std::string Touches() {
  std::string out;
  // Touches are printed in the order Input lists them, which need not be the order of their ids.
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    char buf[96];
    // %g drops trailing zeros, so whole coordinates print as plain integers and match the expected
    // strings.
    std::snprintf(buf, sizeof buf, "%s%d:%s@%g,%g+%g,%g", out.empty() ? "" : " ", t.fingerId, PhaseName(t.phase),
                  t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y);
    out += buf;
  }
  return out;
}

std::string Buttons() {
  // "down " and "held " keep their trailing space, so a fresh press reads "down held " and the
  // expected strings must end with that space.
  return std::string(Input::GetMouseButtonDown(0) ? "down " : "") + (Input::GetMouseButton(0) ? "held " : "") +
         (Input::GetMouseButtonUp(0) ? "up" : "");
}

// One frame of the script: inject runs before the tick, and the two strings are what the frame
// must show after it.
struct Step {
  std::function<void()> inject;
  const char* touches;
  const char* button;
};

TEST(Input, TheLeftMouseButtonPlaysTouchZeroFrameByFrame) {
  testkit::WorldFixture fx;
  using I = InputInjector;
  // A button changes state at most once a frame, and what follows waits: a press and release in
  // frame 7 show as Began, then Ended in frame 8. Moves are not held back but summed: in frame 9
  // the press is at 20,22 and the drag ends at 26,30, giving a delta of 6,8.
  const Step steps[] = {
      {[] { I::MoveMouse({10, 20}); I::PressMouseButton(0); }, "0:Began@10,20+0,0", "down held "},
      {[] {}, "0:Stationary@10,20+0,0", "held "},
      {[] { I::MoveMouse({15, 22}); }, "0:Moved@15,22+5,2", "held "},
      {[] { I::MoveMouse({15, 22}); }, "0:Stationary@15,22+0,0", "held "},
      {[] { I::MoveMouse({20, 22}); I::ReleaseMouseButton(0); }, "0:Ended@20,22+5,0", "up"},
      {[] {}, "", ""},
      // A click inside one frame is still seen pressed for a frame.
      {[] { I::PressMouseButton(0); I::ReleaseMouseButton(0); }, "0:Began@20,22+0,0", "down held "},
      {[] {}, "0:Ended@20,22+0,0", "up"},
      // Pressed and dragged in one frame: one tap and the whole drag.
      {[] { I::PressMouseButton(0); I::MoveMouse({26, 30}); }, "0:Began@26,30+6,8", "down held "},
      {[] { I::MoveMouse({30, 30}); I::ReleaseMouseButton(0); I::PressMouseButton(0); },
       "0:Ended@30,30+4,0", "up"},
      {[] {}, "0:Began@30,30+0,0", "down held "},
      {[] { I::MoveMouse({31, 30}); I::MoveMouse({35, 29}); }, "0:Moved@35,29+5,-1", "held "},
  };
  int frame = 0;
  for (const Step& s : steps) {
    s.inject();
    fx.Tick();
    ++frame;
    EXPECT_EQ(Touches(), s.touches) << "frame " << frame;
    EXPECT_EQ(Buttons(), s.button) << "frame " << frame;
  }
  EXPECT_EQ(Input::mousePosition().x, 35);

  Input::SetMouseAsTouch(false);
  // The script leaves the button held, so it is let go and given two frames to settle before the
  // fresh press.
  I::ReleaseMouseButton(0);
  fx.Tick(2);
  I::PressMouseButton(0);
  fx.Tick();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 0) << "switched off, the mouse is only a mouse";
}

TEST(Input, FingersGetTheLowestFreeIdAndSingleTouchIgnoresTheRest) {
  testkit::WorldFixture fx;
  using I = InputInjector;
  EXPECT_EQ(Input::touchCount(), 0) << "nothing before anything is injected";
  // The injected ids 900 and 901 are only the source's handles; Input reports the fingers as 0 and
  // 1.
  I::PressTouch(900, {100, 100});
  I::PressTouch(901, {200, 200});
  fx.Tick();
  EXPECT_EQ(Touches(), "0:Began@100,100+0,0 1:Began@200,200+0,0");
  I::ReleaseTouch(900, {105, 100});
  I::MoveTouch(901, {210, 190});
  fx.Tick();
  EXPECT_EQ(Touches(), "0:Ended@105,100+5,0 1:Moved@210,190+10,-10");
  I::PressTouch(902, {50, 50});
  fx.Tick();
  // The newcomer takes the freed id 0 but is listed after finger 1, which was down before it.
  EXPECT_EQ(Touches(), "1:Stationary@210,190+0,0 0:Began@50,50+0,0") << "id 0 is free again";
  I::CancelTouch(901);
  I::CancelTouch(902);
  fx.Tick();
  // A cancel carries no position, so each touch ends where it was last seen.
  EXPECT_EQ(Touches(), "1:Canceled@210,190+0,0 0:Canceled@50,50+0,0");
  fx.Tick();
  EXPECT_EQ(Input::touchCount(), 0);

  Input::SetMultiTouchEnabled(false);
  I::PressTouch(1, {10, 10});
  I::PressTouch(2, {20, 20});
  fx.Tick();
  // The ignored finger keeps sending events, and it must not be promoted when the first one lifts.
  I::MoveTouch(2, {25, 25});
  I::ReleaseTouch(1, {10, 10});
  fx.Tick();
  EXPECT_EQ(Touches(), "0:Ended@10,10+0,0") << "the second finger was never there";
  I::ReleaseTouch(2, {25, 25});
  I::PressTouch(3, {30, 30});
  fx.Tick();
  EXPECT_EQ(Touches(), "0:Began@30,30+0,0");
}

TEST(Input, KeysGoDownAndUpInTheirOwnFrames) {
  testkit::WorldFixture fx;
  using I = InputInjector;
  I::PressKey(KeyCode::Space);
  // Space's release waits for the next frame so that the tap is seen, yet A, injected after it,
  // still goes down in this frame: the wait holds back one key, not the queue.
  I::ReleaseKey(KeyCode::Space);
  I::PressKey(KeyCode::A);
  fx.Tick();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::anyKeyDown());
  fx.Tick();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  I::ReleaseKey(KeyCode::A);
  // The first of the two frames takes in the release; the second is well past it.
  fx.Tick(2);
  EXPECT_FALSE(Input::anyKey());
}

// Reads input in its frame callback and can inject from there too.
class InputProbe : public Component {
 public:
  std::vector<std::string> frames;
  std::vector<bool> focus;
  std::function<void()> onFrame;
  void OnFrame() override {
    // Recorded before onFrame runs, so a probe's own injection cannot slip into this entry.
    frames.push_back(Touches());
    if (onFrame) onFrame();
  }
  void OnApplicationFocus(bool focused) override {
    focus.push_back(focused);
    focusTouches = Input::touchCount();
  }
  int focusTouches = -1;
};

TEST(Input, EventsInjectedDuringAFrameShowInTheNextOne) {
  testkit::WorldFixture fx;
  auto* first = GameObject::Create("A")->AddComponent<InputProbe>();
  auto* second = GameObject::Create("B")->AddComponent<InputProbe>();
  bool done = false;
  first->onFrame = [&] {
    // Injects in the first frame only; the flag stops a second press of the same finger.
    if (!done) InputInjector::PressTouch(5, {1, 2});
    done = true;
  };
  fx.Tick(2);
  // Frame 1 is empty for both probes although the press came during it, so components in one frame
  // agree on the input whatever order they run in.
  EXPECT_EQ(second->frames, (std::vector<std::string>{"", "0:Began@1,2+0,0"}));
  EXPECT_EQ(first->frames, second->frames);
}

TEST(Input, LosingFocusTellsComponentsAndLetsGoOfEverything) {
  testkit::WorldFixture fx;
  auto* probe = GameObject::Create("P")->AddComponent<InputProbe>();
  InputInjector::PressTouch(1, {5, 5});
  InputInjector::PressKey(KeyCode::W);
  fx.Tick();
  InputInjector::SetFocus(false);
  fx.Tick();
  EXPECT_FALSE(Application::isFocused());
  // One entry after two ticks: only the change is reported, not the initial focused state.
  EXPECT_EQ(probe->focus, std::vector<bool>{false});
  EXPECT_EQ(Touches(), "0:Canceled@5,5+0,0");
  // No release was injected for W; losing focus alone produces the key up, as it cancels the
  // touch.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  InputInjector::ReleaseTouch(1, {5, 5});  // the window never sends these; harmless if it does
  InputInjector::SetFocus(true);
  fx.Tick();
  EXPECT_TRUE(Application::isFocused());
  EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
  // Regaining focus does not revive the canceled touch, and its late release adds none.
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace engine
