/*
 * Presses, moves and lifts pointers at chosen screen positions and checks which interface element
 * hears about it. In the fixture tests two overlapping images carry probes that append to one
 * shared log, so a single comparison covers both who received the events and in what order.
 * Reading the log also empties it, which keeps the steps of a test apart. The last two tests load
 * a scene from JSON instead and count the calls that a button or a press trigger makes on a
 * component bound by id.
 */
#include "UiTestKit.h"

#include <engine/ui/Button.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/PointerEvents.h>
#include <engine/ui/PressTrigger.h>
#include <engine/ui/UIInput.h>

using namespace engine;
using namespace uitest;

namespace {

/// Writes every pointer event it hears into a shared log as "event:object".
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  // The log is borrowed, not owned. Sharing one between probes keeps their entries in the order
  // the events arrived.
  explicit PointerProbe(std::vector<std::string>* log) : _log(log) {}
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }

 private:
  // The name is that of the object holding the probe, not of the element that was hit, so an event
  // that bubbled up from a child is logged under the parent.
  void Note(const char* what) { _log->push_back(std::string(what) + ":" + gameObject()->name()); }
  std::vector<std::string>* _log;
};

using Log = std::vector<std::string>;

// Members are built in the order they are declared, and that order matters: the screen size is
// pinned first, then the world is made, then the canvas inside it. The 720x1280 screen makes one
// canvas unit one pixel, so element positions and pointer positions can be compared directly.
struct RoutingFixture : ::testing::Test {
  ScreenScope pin{{720, 1280}};
  testkit::WorldFixture fx;
  Canvas* canvas = MakeCanvas();
  Log log;
  // Back covers x 100..300; Front, drawn later, covers x 200..400; both y 100..200.
  UIImage* back = MakeImage("Back", canvas->transform(), 100, 100, 200, 100);
  UIImage* front = MakeImage("Front", canvas->transform(), 200, 100, 200, 100);

  // Also called by hand when a test rebuilds the tree, since new images come without probes.
  void SetUp() override {
    back->gameObject()->AddComponent<PointerProbe>(&log);
    front->gameObject()->AddComponent<PointerProbe>(&log);
  }
  void Tap(Vector2 p) {
    UIInput::PointerDown(0, p);
    UIInput::PointerUp(0, p);
  }
  // Hands over the entries and leaves the log empty, so the next comparison sees only what
  // happened since this call.
  Log Take() { return std::exchange(log, {}); }
};

}  // namespace

TEST_F(RoutingFixture, ThePointerGoesToTheTopmostElementUnderIt) {
  // x 250 lies in the overlap (200..300), x 150 in Back alone, and x 500 beyond both.
  Tap({250, 150});
  EXPECT_EQ(Take(), (Log{"down:Front", "up:Front", "click:Front"}));
  Tap({150, 150});
  EXPECT_EQ(Take(), (Log{"down:Back", "up:Back", "click:Back"}));
  Tap({500, 150});
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(UIInput::IsPointerOverUI({250, 150}));
  EXPECT_FALSE(UIInput::IsPointerOverUI({500, 150}));

  // Drawn order decides, not creation order.
  front->transform()->SetAsFirstSibling();
  // As first sibling Front is drawn before Back, so the same point in the overlap now belongs to
  // Back.
  Tap({250, 150});
  EXPECT_EQ(Take(), (Log{"down:Back", "up:Back", "click:Back"}));
}

TEST_F(RoutingFixture, ElementsThatDoNotTakeRaycastsLetThePointerThrough) {
  struct Row {
    const char* what;
    std::function<void()> change;
    const char* receiver;  // null: nobody
  };
  // The lambdas reach front through the fixture when they run, so they change the image rebuilt
  // for their row and not the one that existed when the table was made.
  const Row rows[] = {
      {"graphic not a raycast target", [&] { front->SetRaycastTarget(false); }, "Back"},
      {"canvas group not blocking", [&] { front->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
       "Back"},
      {"inactive object", [&] { front->gameObject()->SetActive(false); }, "Back"},
      {"disabled graphic", [&] { front->SetEnabled(false); }, "Back"},
      // Transparent elements still take the pointer: only the flags above let it through.
      {"fully faded", [&] { front->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0); }, "Front"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A fresh tree per row.
    DestroyImmediate(canvas->gameObject());
    // The old canvas is gone, so the fixture's pointers must all be renewed before anything uses
    // them.
    canvas = MakeCanvas();
    back = MakeImage("Back", canvas->transform(), 100, 100, 200, 100);
    front = MakeImage("Front", canvas->transform(), 200, 100, 200, 100);
    SetUp();
    r.change();
    Tap({250, 150});
    Log got = Take();
    if (r.receiver) {
      // Stops the test before got[2] could be read from a shorter log.
      ASSERT_EQ(got.size(), 3u);
      EXPECT_EQ(got[2], std::string("click:") + r.receiver);
    } else {
      EXPECT_TRUE(got.empty());
    }
  }
}

TEST_F(RoutingFixture, AGroupAboveBlocksForEveryChildButOneThatIgnoresItsParents) {
  // The panel spans the whole canvas and comes after Back in the hierarchy. Front therefore keeps
  // its old place at (200, 100) and still lies above Back; only the panel's group can change who
  // gets the tap.
  GameObject* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->gameObject();
  panel->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  front->transform()->SetParent(panel->transform(), false);
  front->rectTransform()->SetAnchoredPosition({200, 100});
  Tap({250, 150});
  EXPECT_EQ(Take(), (Log{"down:Back", "up:Back", "click:Back"}));

  auto* own = front->gameObject()->AddComponent<CanvasGroup>();
  own->SetIgnoreParentGroups(true);
  Tap({250, 150});
  EXPECT_EQ(Take(), (Log{"down:Front", "up:Front", "click:Front"}));
}

TEST_F(RoutingFixture, AClickNeedsTheReleaseOnTheElementThatWasPressed) {
  // x 350 is in Front alone and x 150 in Back alone, so the release happens over a different
  // element than the press.
  UIInput::PointerDown(0, {350, 150});
  UIInput::PointerMove(0, {150, 150});
  UIInput::PointerUp(0, {150, 150});
  EXPECT_EQ(Take(), (Log{"down:Front", "up:Front"})) << "the press ends where it started, with no click anywhere";

  // Moving around on the same element (below the drag threshold or not) still clicks.
  UIInput::PointerDown(0, {350, 150});
  // Both points stay inside Front (x 200..400, y 100..200), 40 and then 30 pixels from the press
  // on each axis.
  UIInput::PointerMove(0, {390, 190});
  UIInput::PointerUp(0, {380, 180});
  EXPECT_EQ(Take(), (Log{"down:Front", "up:Front", "click:Front"}));

  // A cancelled press never clicks.
  UIInput::PointerDown(0, {350, 150});
  // The pressed element still gets its up event, so its down is not left without a partner.
  UIInput::PointerCancel(0);
  EXPECT_EQ(Take(), (Log{"down:Front", "up:Front"}));
  EXPECT_FALSE(UIInput::IsPressed(0));
}

TEST_F(RoutingFixture, EventsBubbleToTheNearestObjectWithAHandler) {
  // A label on top of the front element, without handlers of its own.
  UIImage* label = MakeImage("Label", front->transform(), 10, 10, 50, 50);
  (void)label;
  // The label covers x 210..260, y 110..160. It has no probe, so the events climb to Front.
  Tap({220, 120});  // on the label, inside Front
  EXPECT_EQ(Take(), (Log{"down:Front", "up:Front", "click:Front"}));
}

TEST_F(RoutingFixture, ButtonsClickWhenInteractableAndTintWhilePressed) {
  auto* button = front->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->clicked().Subscribe([&] { ++clicks; });
  UIInput::PointerDown(0, {350, 150});
  EXPECT_TRUE(button->isPressed());
  // Read without a tick in between: the press itself changes the tint.
  EXPECT_EQ(front->tint(), button->colors().pressed);
  UIInput::PointerUp(0, {350, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(front->tint(), button->colors().normal);

  button->SetInteractable(false);
  Tap({350, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(front->tint(), button->colors().disabled);

  // A group that is not interactable disables the buttons below it, but still blocks.
  button->SetInteractable(true);
  front->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
  // Drops the entries of the earlier presses, so the comparison below covers just the next tap.
  Take();
  Tap({250, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Take(), (Log{"down:Front", "up:Front", "click:Front"})) << "the probe still hears it; the button ignores it";
  // The tap was already refused without a tick, but the tint is checked only after a frame has run
  // with the group in place.
  fx.Tick();
  EXPECT_EQ(front->tint(), button->colors().disabled);
}

namespace {

class ClickCounter : public Component {
  ENGINE_TYPE(ClickCounter)

 public:
  void Count() { ++count; }
  int count = 0;
};

}  // namespace

// Registration lets the scene files below name this component as a type and bind its Count method
// by name.
ENGINE_REGISTER_COMPONENT(ClickCounter)
ENGINE_REGISTER_METHOD(ClickCounter, Count)

TEST(ButtonScene, OnClickCallsTheMethodsBoundInTheSceneFile) {
  ScreenScope pin({720, 1280});
  testkit::WorldFixture fx;
  // The scene must be written before it is loaded by its bare name. Play is anchored to the bottom
  // centre, 300x120 and raised by 100, so it spans x 210..510, y 100..220. Its call refers to the
  // counter by id, although that object comes later in the file.
  fx.content().Write("scenes/Menu.json", R"({"kind": "scene", "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
     "children": [
       {"name": "Play", "components": [
         {"type": "RectTransform", "fields": {"_anchorMin": [0.5, 0], "_anchorMax": [0.5, 0], "_pivot": [0.5, 0],
                                              "_anchoredPosition": [0, 100], "_sizeDelta": [300, 120]}},
         {"type": "UIImage", "fields": {"_color": [0.2, 0.8, 0.2]}},
         {"type": "Button", "fields": {"_onClick": {"calls": [{"target": "@counter", "method": "Count"}]}}}]},
       {"name": "Counter", "components": [{"type": "ClickCounter", "id": "counter"}]}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Menu"));
  auto* counter = FindObjectOfType<ClickCounter>();
  ASSERT_NE(counter, nullptr);
  // Pointer 3 is used with no other finger down: a click does not depend on pointer 0.
  UIInput::PointerDown(3, {360, 160});
  UIInput::PointerUp(3, {360, 160});
  EXPECT_EQ(counter->count, 1);
  UIInput::PointerDown(3, {360, 260});  // above the button
  UIInput::PointerUp(3, {360, 260});
  EXPECT_EQ(counter->count, 1);
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST(PressTriggerScene, ActsWhenThePointerGoesDownNotWhenItIsLifted) {
  ScreenScope pin({720, 1280});
  testkit::WorldFixture fx;
  // The image stretches over the canvas with an alpha of 0, and the press still lands on it.
  fx.content().Write("scenes/Start.json", R"({"kind": "scene", "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
     "children": [
       {"name": "TapToStart", "components": [
         {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1]}},
         {"type": "UIImage", "fields": {"_color": [1, 1, 1, 0]}},
         {"type": "PressTrigger", "fields": {"_onPress": {"calls": [{"target": "@counter", "method": "Count"}]}}}]},
       {"name": "Counter", "components": [{"type": "ClickCounter", "id": "counter"}]}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Start"));
  auto* counter = FindObjectOfType<ClickCounter>();
  auto* trigger = FindObjectOfType<PressTrigger>();
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(trigger, nullptr);
  UIInput::PointerDown(0, {360, 640});
  EXPECT_EQ(counter->count, 1) << "the finger is still down";
  EXPECT_TRUE(trigger->isPressed());
  // Neither a 140-pixel move nor the release adds a second call.
  UIInput::PointerMove(0, {500, 640});
  UIInput::PointerUp(0, {500, 640});
  EXPECT_EQ(counter->count, 1) << "lifting it does nothing more";

  // No tick follows, so the press must respect the group as it stands at that moment.
  trigger->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
  UIInput::PointerDown(0, {360, 640});
  UIInput::PointerUp(0, {360, 640});
  EXPECT_EQ(counter->count, 1) << "a group that forbids interaction stops it like a button";
  EXPECT_EQ(fx.errorCount(), 0);
}
