#include "UiTestKit.h"

#include <engine/render/RenderDevice.h>
#include <engine/ui/Button.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectMask.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/Text.h>
#include <engine/ui/Toggle.h>
#include <engine/ui/UIInput.h>
#include <engine/ui/UISystem.h>

#include "testkit/AllocationCounter.h"
#include "testkit/OffscreenDevice.h"


using namespace engine;
using namespace uitest;

// Once headless, once on GL: without GL the second case is reported skipped, never passed.
class UiFrameAllocation : public testkit::BackendTest {};

// On GL, Mesa's software rasteriser allocates inside draw calls: what is ours is counted, the
// driver's own allocations are not.
static bool DriverSetApart(engine::RenderBackend backend) {
  return backend == engine::RenderBackend::Null || testkit::AllocationCounter::IgnoreGraphicsDriver();
}

TEST_P(UiFrameAllocation, SteadyStateFramesOfAShopScreenDoNotTouchTheHeap) {
  if (!DriverSetApart(GetParam())) GTEST_SKIP() << "this build cannot tell the GL driver's allocations from ours";
  testkit::WorldFixture fx;
  UISystem::Current().AttachDevice(device.get());
  Canvas* canvas = MakeCanvas();
  UIImage* view = MakeImage("View", canvas->transform(), 0, 200, 720, 800);
  view->gameObject()->AddComponent<RectMask>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("Content", view->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {}, {2160, 0});
  scroll->SetContent(content);
  for (int i = 0; i < 36; ++i) {
    UIImage* cell = MakeImage("Cell", content->transform(), 20.0f + 180 * (i % 12), 20.0f + 260 * (i / 12), 160, 240,
                              Color::Hex(0x3d8bff));
    cell->gameObject()->AddComponent<Button>();
    UIImage* icon = MakeImage("Icon", cell->transform(), 20, 80, 120, 120);
    icon->SetType(ImageType::Filled);
    icon->SetFillMethod(FillMethod::Radial360);
    icon->SetFillAmount(0.6f);
    auto* price = MakeBox("Price", cell->transform(), 0, 0, 160, 60)->gameObject()->AddComponent<Text>();
    price->SetText(std::to_string(100 * (i + 1)));
    price->SetAlignment(TextAnchor::MiddleCenter);
    auto* tick = MakeImage("Tick", cell->transform(), 120, 200, 30, 30)->gameObject()->AddComponent<Toggle>();
    (void)tick;
  }
  view->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
  // A drag in progress: the scroll view and the input path run every frame too.
  UIInput::PointerDown(0, {300, 600});
  for (int i = 0; i < 5; ++i) {
    UIInput::PointerMove(0, {300.0f - 20 * i, 600});
    fx.Tick();
  }
  UIInput::PointerUp(0, {220, 600});
  fx.Tick(30);  // warm-up: pools, glyphs and batches reach their size
  testkit::AllocationCounter allocations;
  fx.Tick(60);
  EXPECT_EQ(allocations.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, UiFrameAllocation, ::testing::Values(RenderBackend::Null, RenderBackend::Offscreen),
                         testkit::BackendName);
