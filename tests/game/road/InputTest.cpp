// The player's input: taps and drags from the first finger reach the monster's state
// machine once the monster is spawned; the joystick steers free movement after the start.
#include "RoadTestKit.h"

#include <engine/core/TypeRegistry.h>
#include <engine/input/Input.h>
#include <engine/input/InputInjector.h>
#include <engine/physics/Rigidbody.h>
#include <engine/platform/Application.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/UIInput.h>
#include <game/fight/Character.h>
#include <game/levels/StartLevelHandler.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/GlormMovement.h>
#include <game/monster/MoveState.h>
#include <game/monster/State.h>
#include <game/road/MouseInput.h>
#include <game/road/TouchInput.h>

#include <cmath>

using namespace roadtest;
using engine::InputInjector;
using engine::Vector2;
using engine::Vector3;

namespace roadtest {

/// A state that writes down the gestures it is given: "Attack", "Move(0.8)".
class GestureProbe : public game::State {
  ENGINE_TYPE(GestureProbe)
 public:
  std::vector<std::string> gestures;
  void Move(float x) override { gestures.push_back("Move(" + Num(x) + ")"); }
  void Attack() override { gestures.push_back("Attack"); }
};

}  // namespace roadtest

using roadtest::GestureProbe;
// Without the registration the scene's JSON could not create the probe by its type name.
ENGINE_REGISTER_COMPONENT(GestureProbe)

namespace {

constexpr float Dt = 1.0f / 60.0f;

// Sets the screen size for one scope and then puts the old one back, since the size belongs to the
// whole application and would carry over into later tests. `_old` is read in the initialiser list,
// before the body changes the size.
class ScreenScope {
 public:
  explicit ScreenScope(engine::Vector2Int size) : _old(engine::Application::screenSize()) {
    engine::Application::SetScreenSize(size);
  }
  ~ScreenScope() { engine::Application::SetScreenSize(_old); }

 private:
  engine::Vector2Int _old;
};

// The monster's container with its state machine; `firstState` is "probe" or "move".
struct InputLevel {
  // Declared before the fixture, so the size is set before the world is built and restored only
  // after the world is gone.
  ScreenScope screen{{720, 1280}};
  testkit::WorldFixture fx;
  game::GlormContainer* container = nullptr;
  GestureProbe* probe = nullptr;
  engine::Transform* body = nullptr;

  // The Glorm starts at x 0.5 in its container, and that offset is part of the Move values the
  // tests expect. The touch input counts 0.01 per pixel.
  explicit InputLevel(const std::string& firstState = "probe") {
    LoadScene(fx, R"({"name":"Container","components":[
        {"type":"GlormContainer","id":"container","fields":{"_glormStateMachine":"@machine"}},
        {"type":"GlormStateMachine","id":"machine","fields":{"_firstState":"@)" + firstState + R"("}},
        {"type":"GestureProbe","id":"probe"},{"type":"MoveState","id":"move"}],
      "children":[{"name":"Glorm","position":[0.5,0,0],"components":[{"type":"Character"}]}]},
      {"name":"Input","components":[{"type":"TouchInput","id":"touch","fields":{"_sensitivity":0.01}},
        {"type":"MouseInput","id":"mouse","fields":{"_sensitivity":2}},
        {"type":"InputInitializer","fields":{"_touchInput":"@touch","_mouseInput":"@mouse","_glormContainer":"@container"}}]})");
    container = Get<game::GlormContainer>(fx, "Container");
    probe = Get<GestureProbe>(fx, "Container");
    body = Find(fx, "Container/Glorm")->transform();
    // Keeps the mouse from arriving as a finger as well, so that a test drives one device only.
    engine::Input::SetMouseAsTouch(false);
    fx.Tick(1, Dt);
  }
  // Giving the container its character is the spawn; touches reach the state machine only after
  // it.
  void Spawn() { container->Init(body->gameObject()->GetComponent<game::Character>()); }
  // Hands out the gestures since the last call and empties the list, so each check sees only its
  // own frames.
  std::vector<std::string> Gestures() { return std::exchange(probe->gestures, {}); }
};

}  // namespace

TEST(TouchInput, ABeginningFingerTapsOnceAndEveryFrameWithAFingerDrags) {
  InputLevel level;
  InputInjector::PressTouch(1, {100, 100});
  level.fx.Tick(1, Dt);
  EXPECT_TRUE(level.Gestures().empty()) << "nothing before the monster is spawned";
  InputInjector::ReleaseTouch(1, {100, 100});
  // Lets the release go through, so that finger 1 can begin anew after the spawn.
  level.fx.Tick(2, Dt);

  level.Spawn();
  EXPECT_FALSE(Get<game::MouseInput>(level.fx, "Input")->enabled()) << "the desktop mouse is switched off";
  InputInjector::PressTouch(1, {100, 100});
  InputInjector::MoveTouch(1, {130, 100});
  level.fx.Tick(1, Dt);
  // 30 pixels times 0.01 is 0.3, added to the body's x of 0.5. The probe only writes gestures down
  // and the body stays where it is, so the still finger then gives 0.5, and 50 pixels back give
  // 0.5 - 0.5 = 0.
  EXPECT_EQ(level.Gestures(), (std::vector<std::string>{"Attack", "Move(0.8)"})) << "pressed and moved in one frame";
  level.fx.Tick(1, Dt);
  EXPECT_EQ(level.Gestures(), std::vector<std::string>{"Move(0.5)"}) << "holding still drags by nothing";
  InputInjector::MoveTouch(1, {80, 100});
  level.fx.Tick(1, Dt);
  EXPECT_EQ(level.Gestures(), std::vector<std::string>{"Move(0)"});
  InputInjector::PressTouch(2, {500, 500});  // a second finger is ignored
  InputInjector::ReleaseTouch(1, {80, 100});
  level.fx.Tick(3, Dt);
  // Kept in a variable because Gestures empties the list, and begin and end must come from the
  // same vector.
  const auto after = level.Gestures();
  EXPECT_EQ(std::count(after.begin(), after.end(), "Attack"), 0);
}

TEST(TouchInput, DragsShiftTheBodyOnlyWithinTheRoadWidth) {
  InputLevel level("move");
  level.Spawn();
  auto* move = Get<game::MoveState>(level.fx, "Container");
  move->Init(level.body);
  move->SetRoadWidth(4);
  InputInjector::PressTouch(1, {300, 100});
  level.fx.Tick(1, Dt);
  struct Row {
    float fingerX, bodyX;
  };
  // Each row starts from where the previous one left the body. Moving from 300 to 350 adds 0.5 to
  // 0.5; 1300 would add 9.5 but stops at half the width, 2. Going back 50 pixels gives 1.5 at
  // once, so the overshoot is not remembered.
  for (const Row& r : {Row{350, 1.0f}, Row{1300, 2.0f}, Row{1250, 1.5f}, Row{-5000, -2.0f}}) {
    InputInjector::MoveTouch(1, {r.fingerX, 100});
    level.fx.Tick(1, Dt);
    EXPECT_NEAR(level.body->localPosition().x, r.bodyX, 1e-4f) << "finger at " << r.fingerX;
  }
}

TEST(MouseInput, ClicksTapAndHoldingDragsByTheViewportPosition) {
  InputLevel level;
  auto* mouse = Get<game::MouseInput>(level.fx, "Input");
  // Wired by hand, because spawning through the container switches the mouse input off.
  mouse->Init(level.container->StateMachine(), level.body);
  InputInjector::MoveMouse({180, 600});  // a quarter of the 720-pixel width
  InputInjector::PressMouseButton(0);
  level.fx.Tick(2, Dt);
  InputInjector::ReleaseMouseButton(0);
  level.fx.Tick(2, Dt);
  // A quarter of the width times the sensitivity of 2, plus the body's 0.5, makes 1. The value
  // follows the pointer's position and not its change, so both held frames give the same Move. The
  // two frames after the release add nothing.
  EXPECT_EQ(level.Gestures(), (std::vector<std::string>{"Attack", "Move(1)", "Move(1)"}));
}

namespace {

// A joystick pad of 200 pixels resting at (160, 160) in the lower half of a 720x1280 screen.
const std::string JoystickScene = R"(
  {"name":"Canvas","components":[{"type":"Canvas"},{"type":"CanvasScaler","fields":{"_referenceResolution":[720,1280]}}],
   "children":[{"name":"Zone","components":[
       {"type":"RectTransform","fields":{"_anchorMin":[0,0],"_anchorMax":[0,0],"_pivot":[0,0],"_sizeDelta":[720,640]}},
       {"type":"UIImage","fields":{"_color":[0,0,0,0]}},
       {"type":"Joystick","id":"stick","fields":{"_background":"@pad"}},{"type":"CanvasGroup","id":"group"}],
     "children":[{"name":"Pad","components":[{"type":"RectTransform","id":"pad","fields":{"_anchorMin":[0,0],
       "_anchorMax":[0,0],"_pivot":[0.5,0.5],"_anchoredPosition":[160,160],"_sizeDelta":[200,200]}}]}]}]},
  {"name":"Level","components":[{"type":"StartLevelHandler","id":"start"}]},
  {"name":"Free","components":[{"type":"GlormMovement","id":"free","fields":{"_speed":2}}]},
  {"name":"Glorm","components":[{"type":"Character"},{"type":"Rigidbody","fields":{"_useGravity":false}}]},
  {"name":"Stick","components":[{"type":"JoystickInput","fields":{"_joystick":"@stick","_canvasGroup":"@group",
     "_startLevelHandler":"@start","_glormMovement":"@free"}}]})";

}  // namespace

TEST(JoystickInput, SteersFreeMovementAfterTheStartIgnoresTinyDeflectionsAndStopsOnce) {
  ScreenScope screen{{720, 1280}};
  testkit::WorldFixture fx;
  LoadScene(fx, JoystickScene);
  auto* free = Get<game::GlormMovement>(fx, "Free");
  auto* glorm = Get<game::Character>(fx, "Glorm");
  auto* group = Get<engine::CanvasGroup>(fx, "Canvas/Zone");
  free->Init(glorm);
  Recorder events;
  events.Listen(free->Moving, "Moving");
  events.Listen(free->Stopped, "Stopped");
  EXPECT_EQ(group->alpha(), 0.0f) << "hidden until used";

  engine::UIInput::PointerDown(0, {400, 300});
  // Deflection counts from where the finger went down, not from the pad's resting place: 50 pixels
  // out of the pad's radius of 100 are 0.5.
  engine::UIInput::PointerMove(0, {400, 350});  // half deflection up
  fx.Tick(2, Dt);
  EXPECT_TRUE(events.heard.empty()) << "the level has not started";

  Get<game::StartLevelHandler>(fx, "Level")->StartLevel();
  // The finger has been down since before the start and steers now without a new pointer event.
  fx.Tick(1, Dt);
  EXPECT_EQ(events.Take(), std::vector<std::string>{"Moving"});
  EXPECT_FLOAT_EQ(group->alpha(), 0.6f);
  const Vector3 v = glorm->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(v.z, 1.0f, 1e-4f) << "up on the screen is forward: speed 2 x deflection 0.5";
  EXPECT_NEAR(v.x, 0.0f, 1e-4f);

  engine::UIInput::PointerMove(0, {410, 300});  // length 0.1: inside the dead zone
  fx.Tick(3, Dt);
  EXPECT_TRUE(events.heard.empty()) << "neither moves nor stops";

  engine::UIInput::PointerUp(0, {410, 300});
  // Three ticks with a single Stopped show that the release is reported once and not in each
  // frame.
  fx.Tick(3, Dt);
  EXPECT_EQ(events.Take(), std::vector<std::string>{"Stopped"});
  EXPECT_EQ(group->alpha(), 0.0f);
}
