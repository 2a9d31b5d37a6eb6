// The interface's per-frame work on a shop-like screen (three pages of twelve cells):
// the layout walk every frame pays, a pointer raycast, and the quads of a full draw.
#include <benchmark/benchmark.h>

#include "UiTestKit.h"

#include <engine/render/QuadBatch.h>
#include <engine/render/RenderDevice.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIInput.h>
#include <engine/ui/UISystem.h>

using namespace engine;
using namespace uitest;

namespace {

// The screen shared by the benchmarks, each of which builds its own copy before its timed loop.
struct Shop {
  ScreenScope pin{{720, 1280}};
  testkit::WorldFixture fx;
  std::vector<UIGraphic*> graphics;
  Shop() {
    Canvas* canvas = MakeCanvas();
    RectTransform* content = MakeRect("Content", canvas->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {}, {2160, 0});
    for (int i = 0; i < 36; ++i) {
      // Twelve columns 180 apart fill the 2160-wide content, four to each 720-wide page, in three
      // rows 260 apart. Cell 13 is in column 1, row 1, at (200, 460).
      UIImage* cell = MakeImage("Cell", content->transform(), 20.0f + 180 * (i % 12), 200.0f + 260 * (i / 12), 160,
                                240);
      cell->gameObject()->AddComponent<Button>();
      graphics.push_back(cell);
      graphics.push_back(MakeImage("Icon", cell->transform(), 20, 80, 120, 120));
      auto* price = MakeBox("Price", cell->transform(), 0, 0, 160, 60)->gameObject()->AddComponent<Text>();
      price->SetText(std::to_string(100 * (i + 1)));
      // Each cell adds its background, icon and price in that order, giving 108 graphics with
      // parents ahead of their children.
      graphics.push_back(price);
    }
    // One frame runs here so that first-frame work stays out of the timed loops.
    fx.Tick();
  }
};

void BM_LayoutWalk(benchmark::State& state) {
  Shop shop;
  for (auto _ : state) UISystem::Current().Layout();
}
BENCHMARK(BM_LayoutWalk);

void BM_PointerRaycast(benchmark::State& state) {
  Shop shop;
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(UIInput::Raycast({x, 700}));
    // Sweeps x from 0 to 707 in steps of 7 and starts over, so the rays cross both cells and the
    // gaps between them.
    x = x > 700 ? 0 : x + 7;
  }
}
BENCHMARK(BM_PointerRaycast);

void BM_PopulateQuads(benchmark::State& state) {
  Shop shop;
  auto device = RenderDevice::Create({RenderBackend::Null, 720, 1280, "b", false});
  // The batch refers to the device, so it is declared after it and destroyed first.
  QuadBatch batch(*device);
  for (auto _ : state) {
    batch.BeginScreen();
    for (UIGraphic* g : shop.graphics) g->Populate(batch);
    batch.End();
  }
  state.counters["quads"] = batch.quadCount();
}
BENCHMARK(BM_PopulateQuads);

}  // namespace

BENCHMARK_MAIN();
