#include "UiTestKit.h"

#include <engine/ui/Joystick.h>
#include <engine/ui/UIInput.h>

using namespace engine;
using namespace uitest;

namespace {

struct JoystickFixture : ::testing::Test {
  ScreenScope pin{{720, 1280}};
  testkit::WorldFixture fx;
  Canvas* canvas = MakeCanvas();
  // The touch zone is the lower half of the screen; the 200-unit pad rests at (160, 160).
  UIImage* zone = MakeImage("Zone", canvas->transform(), 0, 0, 720, 640, Color::clear());
  RectTransform* pad = MakeRect("Pad", zone->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {160, 160}, {200, 200});
  RectTransform* knob = MakeRect("Knob", pad->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {80, 80});
  Joystick* stick = zone->gameObject()->AddComponent<Joystick>();

  void SetUp() override {
    stick->SetBackground(pad);
    stick->SetHandle(knob);
    fx.Tick();
  }
  static Vector2 Centre(RectTransform* rt) {
    Rect r = rt->worldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
};

}  // namespace

TEST_F(JoystickFixture, ThePadComesUnderTheFingerAndTheHandleGivesAClampedDirection) {
  UIInput::PointerDown(0, {400, 300});
  EXPECT_TRUE(Centre(pad) == Vector2(400, 300)) << "re-centred under the finger";
  EXPECT_TRUE(stick->direction() == Vector2(0, 0));

  struct Row {
    Vector2 finger;
    Vector2 direction;
  };
  const Row rows[] = {
      {{450, 300}, {0.5f, 0}},            // half the pad's radius to the right
      {{400, 240}, {0, -0.6f}},
      {{403, 300}, {0.03f, 0}},           // tiny moves count: no drag threshold for a joystick
      {{700, 300}, {1, 0}},               // far beyond the rim: clamped to length 1
      {{600, 500}, {0.70710678f, 0.70710678f}},
  };
  for (const Row& r : rows) {
    UIInput::PointerMove(0, r.finger);
    EXPECT_NEAR(stick->direction().x, r.direction.x, 1e-4f) << r.finger.x << ", " << r.finger.y;
    EXPECT_NEAR(stick->direction().y, r.direction.y, 1e-4f) << r.finger.x << ", " << r.finger.y;
  }
  // The handle sits on the rim in the finger's direction.
  Vector2 k = Centre(knob) - Vector2(400, 300);
  EXPECT_NEAR(k.x, 70.710678f, 1e-2f);
  EXPECT_NEAR(k.y, 70.710678f, 1e-2f);

  UIInput::PointerUp(0, {600, 500});
  EXPECT_TRUE(stick->direction() == Vector2(0, 0));
  EXPECT_TRUE(Centre(pad) == Vector2(160, 160)) << "back at rest";
  EXPECT_TRUE(Centre(knob) == Vector2(160, 160));
}

TEST_F(JoystickFixture, ReportsEachChangeAndIgnoresASecondFinger) {
  std::vector<Vector2> heard;
  stick->onValueChanged().Subscribe([&](Vector2 v) { heard.push_back(v); });
  UIInput::PointerDown(0, {300, 300});
  UIInput::PointerMove(0, {400, 300});
  UIInput::PointerDown(1, {100, 500});  // another finger on the zone
  EXPECT_TRUE(Centre(pad) == Vector2(300, 300));
  UIInput::PointerMove(1, {100, 100});
  EXPECT_TRUE(stick->direction() == Vector2(1, 0));
  UIInput::PointerUp(1, {100, 100});
  EXPECT_TRUE(stick->isHeld());
  UIInput::PointerUp(0, {400, 300});
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[0] == Vector2(1, 0));
  EXPECT_TRUE(heard[1] == Vector2(0, 0));
}
