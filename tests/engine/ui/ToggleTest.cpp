/*
 * Taps a toggle through the pointer input and checks its state, its check mark's alpha and the
 * notifications it sends. The list of heard values grows through the whole test, so each later
 * step relies on the count left by the taps.
 */
#include "UiTestKit.h"

#include <engine/ui/Toggle.h>
#include <engine/ui/UIInput.h>

using namespace engine;
using namespace uitest;

TEST(Toggle, ClicksFlipTheStateAndNotifyEachChangeOnce) {
  ScreenScope pin({720, 1280});
  testkit::WorldFixture fx;
  Canvas* canvas = MakeCanvas();
  UIImage* box = MakeImage("Sound", canvas->transform(), 100, 100, 80, 80);
  UIImage* check = MakeImage("Check", box->transform(), 10, 10, 60, 60);
  // The mark covers the tap point (140, 140), so it must not take the raycast meant for the box
  // below.
  check->SetRaycastTarget(false);
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  toggle->SetGraphic(check);
  std::vector<bool> heard;
  toggle->onValueChanged().Subscribe([&](bool on) { heard.push_back(on); });
  auto tap = [] {
    UIInput::PointerDown(0, {140, 140});
    UIInput::PointerUp(0, {140, 140});
  };

  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(check->tint().a, 1.0f);
  tap();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(check->tint().a, 0.0f) << "the check mark hides while off";
  tap();
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));

  toggle->SetIsOn(true);  // no change, no notification
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(check->tint().a, 0.0f);

  toggle->SetInteractable(false);
  tap();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(heard.size(), 2u);
}
