/*
 * Injects touches and follows them through the bridge to a probe on a canvas element. Injected
 * input takes effect on the next Tick, so each test ticks before reading the log or the pressed
 * state. Touch 1 shows up as pointer 0.
 */
#include <engine/input/InputInjector.h>
#include <engine/ui/PointerEvents.h>
#include <engine/ui/TouchPointerBridge.h>
#include <engine/ui/UIInput.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UiTestKit.h"

namespace {

using namespace uitest;
using Log = std::vector<std::string>;

class PressProbe : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  explicit PressProbe(Log* log) : _log(log) {}
  void OnPointerDown(const PointerEvent&) override { _log->push_back("down"); }
  void OnPointerUp(const PointerEvent&) override { _log->push_back("up"); }
  void OnPointerClick(const PointerEvent&) override { _log->push_back("click"); }

 private:
  // Not owned: the fixture's log has to be in place whenever an event arrives.
  Log* _log;
};

struct BridgeFixture : ::testing::Test {
  ScreenScope pin{{720, 1280}};
  testkit::WorldFixture fx;
  Canvas* canvas = MakeCanvas();
  Log log;
  // Declared after fx because it is built from that world, and so it is also destroyed before it.
  std::unique_ptr<TouchPointerBridge> bridge = std::make_unique<TouchPointerBridge>(fx.world());

  void SetUp() override {
    MakeImage("Pad", canvas->transform(), 100, 100, 200, 100)->gameObject()->AddComponent<PressProbe>(&log);
  }
};

TEST_F(BridgeFixture, TouchesReachTheElementUnderThemInTheirOwnFrame) {
  using I = InputInjector;
  I::PressTouch(1, {150, 150});
  fx.Tick();
  EXPECT_EQ(log, (Log{"down"}));
  EXPECT_TRUE(UIInput::IsPressed(0));
  I::MoveTouch(1, {160, 150});
  // The move and the release share one frame, and the release point is still on the pad, which
  // spans x 100 to 300, so a click follows.
  I::ReleaseTouch(1, {160, 150});
  fx.Tick();
  EXPECT_EQ(log, (Log{"down", "up", "click"}));
  EXPECT_FALSE(UIInput::IsPressed(0));
}

TEST_F(BridgeFixture, ACancelledTouchEndsThePressWithoutAClick) {
  InputInjector::PressTouch(1, {150, 150});
  fx.Tick();
  ASSERT_TRUE(UIInput::IsPressed(0));
  InputInjector::CancelTouch(1);
  fx.Tick();
  EXPECT_FALSE(UIInput::IsPressed(0));
  // Counts clicks only, which leaves open whether a cancelled press also reports an up.
  EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 0);
}

TEST_F(BridgeFixture, TouchesStopReachingTheInterfaceOnceTheBridgeIsGone) {
  bridge.reset();
  InputInjector::Tap(1, {150, 150});
  fx.Tick(3);
  EXPECT_TRUE(log.empty());
}

}  // namespace
