/*
 * Drives a horizontal scroll view with synthetic pointer events and checks where its content comes
 * to rest. The fixture builds the view and its content, and Drag sends pointer 0 a press, six
 * moves with a frame after each, and usually a release. Results are read mainly as a normalized
 * position: 0 is the left end, 1 the right. Inertia starts switched off so that a drag's final
 * position depends on the distance alone.
 */
#include "UiTestKit.h"

#include <engine/ui/RectMask.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/UIInput.h>

using namespace engine;
using namespace uitest;

namespace {

// A 300x400 view at (100, 100) over three 300-wide pages side by side.
struct ScrollFixture : ::testing::Test {
  // Declared first, so the screen size is set before the canvas is built and restored after the
  // other members are gone.
  ScreenScope pin{{720, 1280}};
  testkit::WorldFixture fx;
  Canvas* canvas = MakeCanvas();
  UIImage* view = MakeImage("View", canvas->transform(), 100, 100, 300, 400);
  ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
  // Stretches to the view's height and starts flush with its left edge. With 900 units of content
  // and 300 visible, the anchored x runs from 0 down to -600 while in range.
  RectTransform* content =
      MakeRect("Content", view->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {900, 0});
  std::vector<std::string> events;

  void SetUp() override {
    view->gameObject()->AddComponent<RectMask>();
    scroll->SetContent(content);
    scroll->SetInertia(false);
    scroll->dragBegan().Subscribe([this] { events.push_back("begin"); });
    scroll->dragEnded().Subscribe([this] { events.push_back("end:" + std::to_string(scroll->horizontalNormalizedPosition())); });
  }
  // With release = false pointer 0 stays down, and the caller has to lift it. Drag(350, 200) moves
  // 25 units per step.
  void Drag(float fromX, float toX, bool release = true) {
    UIInput::PointerDown(0, {fromX, 300});
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
      UIInput::PointerMove(0, {fromX + (toX - fromX) * i / steps, 300});
      fx.Tick();
    }
    if (release) UIInput::PointerUp(0, {toX, 300});
  }
};

}  // namespace

TEST_F(ScrollFixture, DraggingMovesTheContentAndReportsBeginAndEnd) {
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  Drag(350, 200);  // 150 units to the left: a quarter of the 600 hidden
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4f);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "begin");
  // std::to_string prints six decimals, so the entry reads end:0.250000 and only its first eight
  // characters are compared.
  EXPECT_EQ(events[1].substr(0, 8), "end:0.25") << "the end handler sees where the drag stopped";

  // A press that moves less than the drag threshold is no drag at all.
  events.clear();
  UIInput::PointerDown(0, {300, 300});
  UIInput::PointerMove(0, {305, 300});
  UIInput::PointerUp(0, {305, 300});
  EXPECT_TRUE(events.empty());
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4f);
}

TEST_F(ScrollFixture, ElasticViewsResistPastTheEndsAndSpringBack) {
  Drag(150, 350, false);  // 200 units past the left end
  float over = content->anchoredPosition().x;
  EXPECT_GT(over, 0);
  EXPECT_LT(over, 200) << "the rubber band gives less than the finger moved";
  EXPECT_LT(scroll->horizontalNormalizedPosition(), 0);
  fx.Tick(30);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, over) << "held in place while the finger stays down";
  UIInput::PointerUp(0, {350, 300});
  fx.Tick(60);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-3f);

  // The same at the far end.
  Drag(390, 0);
  EXPECT_GT(scroll->horizontalNormalizedPosition(), 0.6f);
  // The first drag leaves the content at about 390 / 600 = 0.65, still in range. This one asks for
  // 780 units in total, past the 600 available, so the band stretches.
  Drag(390, 0);
  EXPECT_GT(scroll->horizontalNormalizedPosition(), 1.0f);
  fx.Tick(60);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(ScrollFixture, ClampedViewsStopAtTheEndsAndSettersClamp) {
  scroll->SetMovementType(ScrollMovement::Clamped);
  Drag(150, 390);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  scroll->SetHorizontalNormalizedPosition(1.5f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
  EXPECT_NEAR(content->anchoredPosition().x, -600, 1e-3f);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().x, -300, 1e-3f);
}

TEST_F(ScrollFixture, AFlickGlidesOnWithInertiaAndSlowsDown) {
  scroll->SetInertia(true);
  Drag(300, 240);
  float released = scroll->horizontalNormalizedPosition();
  // The content moves left as the normalized position grows, so a leftward flick has a negative
  // velocity and a rising position.
  EXPECT_LT(scroll->velocity().x, 0);
  fx.Tick(10);
  float later = scroll->horizontalNormalizedPosition();
  EXPECT_GT(later, released) << "keeps going the way it was flicked";
  fx.Tick(600);
  EXPECT_EQ(scroll->velocity().x, 0) << "and comes to rest";
}

TEST_F(ScrollFixture, AButtonInsideLosesItsPressWhenTheViewTakesTheDrag) {
  UIImage* cell = MakeImage("Cell", content->transform(), 20, 20, 200, 200);
  struct Probe : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    std::vector<std::string>* log;
    void OnPointerDown(const PointerEvent&) override { log->push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { log->push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { log->push_back("click"); }
  };
  std::vector<std::string> log;
  cell->gameObject()->AddComponent<Probe>()->log = &log;
  Drag(250, 150);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 100.0f / 600.0f, 1e-4f);
  // The mask clips pointers too: the part of the cell scrolled out of view takes none.
  EXPECT_EQ(UIInput::Raycast({90, 300}), nullptr);
}
