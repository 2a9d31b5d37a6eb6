/*
 * Drives a menu scene with a single button through injected mouse and touch input and counts the
 * clicks. Input goes to the injector first and the fixture is then ticked, so the click checks
 * come after a tick. One counter runs through the whole test, so each expected value builds on the
 * steps before it.
 */
#include <engine/core/World.h>
#include <engine/input/InputInjector.h>
#include <engine/platform/Application.h>
#include <engine/ui/Button.h>
#include <gtest/gtest.h>

#include "PointerBridge.h"
#include "testkit/WorldFixture.h"

namespace app {
namespace {

TEST(PointerBridge, TheMouseAndInjectedTouchesPressInterfaceButtons) {
  engine::Application::SetScreenSize({720, 1280});
  testkit::WorldFixture fx;
  // Anchor and pivot are at the bottom centre, so at one canvas unit per pixel the button covers x
  // 210 to 510 and y 100 to 220.
  fx.content().Write("scenes/Menu.json", R"({"kind": "scene", "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
     "children": [{"name": "Play", "components": [
       {"type": "RectTransform", "fields": {"_anchorMin": [0.5, 0], "_anchorMax": [0.5, 0], "_pivot": [0.5, 0],
                                            "_anchoredPosition": [0, 100], "_sizeDelta": [300, 120]}},
       {"type": "UIImage"}, {"type": "Button"}]}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Menu"));
  PointerBridge bridge(fx.world());
  int clicks = 0;
  engine::FindObjectOfType<engine::Button>()->clicked().Subscribe([&] { ++clicks; });

  using I = engine::InputInjector;
  I::MoveMouse({360, 160});
  I::PressMouseButton(0);
  fx.Tick();
  EXPECT_EQ(clicks, 0) << "pressed, not yet released";
  I::ReleaseMouseButton(0);
  fx.Tick();
  EXPECT_EQ(clicks, 1);

  I::Tap(7, {360, 150});  // the bot's finger
  fx.Tick(2);
  EXPECT_EQ(clicks, 2);
  I::Tap(7, {360, 600});  // above the button
  fx.Tick(2);
  EXPECT_EQ(clicks, 2);

  // A finger taken away by a lost focus is a cancel, not a click.
  I::PressTouch(8, {360, 160});
  fx.Tick();
  I::SetFocus(false);
  fx.Tick(2);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
}  // namespace app
