// Switching between road movement and free movement: the mover, the body capsule, the
// joystick and free movement follow, and free movement is required for free movement.
#include "RoadTestKit.h"

#include <engine/physics/CapsuleCollider.h>
#include <engine/physics/FixedJoint.h>
#include <engine/physics/Rigidbody.h>
#include <game/fight/Character.h>
#include <game/monster/GlormCollider.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/GlormMovement.h>
#include <game/road/MovementSwitcher.h>
#include <game/road/RoadMovement.h>

using namespace roadtest;
using engine::Vector3;

namespace {

// A level with one straight road and two switchers on the same road mover: Switcher also has free
// movement and a joystick, RoadOnly has neither. Mover, free movement and joystick start switched
// off, so finding one on means a switcher did it. The Glorm starts beside the mover's line and
// turned by 40 degrees, which makes its straightening visible.
struct SwitchLevel {
  testkit::WorldFixture fx;
  Recorder events;
  game::RoadMovement* mover = nullptr;
  game::MovementSwitcher* switcher = nullptr;
  game::GlormMovement* free = nullptr;
  game::Character* glorm = nullptr;
  engine::GameObject* joystick = nullptr;

  SwitchLevel() {
    LoadScene(fx, RoadObject({{"A", {0, 0, 0}, {0, 0, 50}, 0, true, false}}, "A", {0, 0, 50}) + R"(,
      {"name":"Mover","components":[{"type":"RoadMovement","id":"mover","enabled":false,"fields":{"_road":"@road"}}],
       "children":[{"name":"Container","components":[{"type":"GlormContainer"}],
         "children":[{"name":"Glorm","position":[1,0.2,3],"rotation":[0,40,0],"components":[{"type":"Character"},
           {"type":"Rigidbody","id":"body","fields":{"_isKinematic":true,"_useGravity":false}},
           {"type":"CapsuleCollider"},{"type":"GlormCollider"}]}]}]},
      {"name":"Free","components":[{"type":"Rigidbody","fields":{"_isKinematic":true,"_useGravity":false}},
        {"type":"FixedJoint"},{"type":"GlormMovement","id":"free","enabled":false}]},
      {"name":"Joystick","active":false,"components":[{"type":"JoystickInput","id":"joystick"}]},
      {"name":"Switcher","components":[{"type":"MovementSwitcher","fields":{"_roadMovement":"@mover",
        "_glormMovement":"@free","_joystickInput":"@joystick"}}]},
      {"name":"RoadOnly","components":[{"type":"MovementSwitcher","fields":{"_roadMovement":"@mover"}}]})");
    mover = Get<game::RoadMovement>(fx, "Mover");
    switcher = Get<game::MovementSwitcher>(fx, "Switcher");
    free = Get<game::GlormMovement>(fx, "Free");
    glorm = Get<game::Character>(fx, "Mover/Container/Glorm");
    joystick = Find(fx, "Joystick");
    fx.Tick();
    Get<game::GlormContainer>(fx, "Mover/Container")->Init(glorm);
    free->Init(glorm);  // as the monster's set-up does
    // The recorder writes these events into one list, so the tests check their order too.
    // RoadOnly's own events are not among them; a test that needs one has to connect it.
    events.Listen(mover->Moving, "Moving");
    events.Listen(switcher->RoadMovementEnabled, "RoadMovementEnabled");
    events.Listen(switcher->FreeMovementEnabled, "FreeMovementEnabled");
    events.Listen(free->Stopped, "Stopped");
  }
  // Two bodies take part: the monster's own, and the one on the Free object, which a fixed joint
  // ties to the monster during free movement.
  engine::Rigidbody* GlormBody() { return glorm->GetComponent<engine::Rigidbody>(); }
  engine::Rigidbody* FreeBody() { return free->GetComponent<engine::Rigidbody>(); }
  bool CapsuleOn() { return glorm->GetComponent<engine::CapsuleCollider>()->enabled(); }
};

}  // namespace

TEST(MovementSwitcher, FreeMovementOnALevelWithoutItFailsNamingTheMissingField) {
  SwitchLevel level;
  auto* roadOnly = Get<game::MovementSwitcher>(level.fx, "RoadOnly");
  level.events.Listen(roadOnly->FreeMovementEnabled, "FreeMovementEnabled");
  // The call must fail as a whole: one logged error that names the field, no event, and the mover
  // left off.
  roadOnly->EnableFreeMovement();
  EXPECT_EQ(level.fx.errorCount(), 1);
  EXPECT_EQ(LogCount(level.fx, "_glormMovement"), 1);
  EXPECT_TRUE(level.events.heard.empty());
  EXPECT_FALSE(level.mover->enabled());

  roadOnly->EnableRoadMovement();
  // The failed call leaves the switcher usable. Its RoadMovementEnabled has no listener here, so
  // the list holds only the mover's Moving.
  EXPECT_EQ(level.events.Take(), std::vector<std::string>{"Moving"});
  EXPECT_TRUE(level.mover->enabled());
}

TEST(MovementSwitcher, HandsTheMonsterBetweenTheRoadMoverAndFreeMovement) {
  SwitchLevel level;

  level.switcher->EnableRoadMovement();
  EXPECT_EQ(level.events.Take(), (std::vector<std::string>{"Moving", "RoadMovementEnabled"}));
  EXPECT_TRUE(level.mover->enabled());
  EXPECT_FALSE(level.CapsuleOn());
  EXPECT_FALSE(level.joystick->activeSelf());
  EXPECT_FALSE(level.free->enabled());
  EXPECT_TRUE(level.glorm->transform()->rotation() == engine::Quaternion::identity()) << "faces down the road";
  // Gives the mover time to travel. The position checked further down is local to the container
  // under the mover, so the distance covered does not enter it.
  level.fx.RunFor(0.5f);

  level.switcher->EnableFreeMovement();
  EXPECT_EQ(level.events.Take(), std::vector<std::string>{"FreeMovementEnabled"});
  EXPECT_FALSE(level.mover->enabled());
  // The sideways 1 and the forward 3 from the scene are gone, while the height of 0.2 is kept.
  EXPECT_TRUE(level.glorm->transform()->localPosition() == Vector3(0, 0.2f, 0)) << "back on the mover's line";
  EXPECT_TRUE(level.joystick->activeSelf());
  EXPECT_TRUE(level.CapsuleOn());
  EXPECT_TRUE(level.free->enabled());
  EXPECT_FALSE(level.GlormBody()->isKinematic()) << "walks by velocity";
  EXPECT_EQ(level.free->GetComponent<engine::FixedJoint>()->connectedBody(), level.GlormBody());

  level.switcher->DisableMovement();
  // Stopped comes from free movement, the mode in use until now; neither of the switcher's two
  // events is raised.
  EXPECT_EQ(level.events.Take(), std::vector<std::string>{"Stopped"});
  EXPECT_FALSE(level.mover->enabled());
  EXPECT_FALSE(level.CapsuleOn());
  EXPECT_FALSE(level.joystick->activeSelf());
  // Both bodies are back to the kinematic state the scene gave them, and the joint has let go of
  // the monster.
  EXPECT_TRUE(level.GlormBody()->isKinematic());
  EXPECT_TRUE(level.FreeBody()->isKinematic());
  EXPECT_EQ(level.free->GetComponent<engine::FixedJoint>()->connectedBody(), nullptr);
}
