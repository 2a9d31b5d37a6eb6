// Free movement: walking by velocity, stopping, the speed bonus of each reincarnation,
// and the bodies handed over only while free movement is on. Also the revive button.
#include "BodyRig.h"

#include <engine/physics/FixedJoint.h>
#include <engine/physics/Rigidbody.h>
#include <game/monster/GlormMovement.h>
#include <game/monster/GlormReviver.h>

using namespace monstertest;
using engine::Vector3;

// Drives the free mover at "Free" and checks the result on two rigid bodies, the mover's own and
// the monster's, which a fixed joint links. Move makes the mover's body dynamic, turns the monster
// to face the direction and gives its body a velocity of direction times speed; Stop makes the
// mover's body kinematic again and zeroes that velocity. Enabling the mover makes the monster's
// body dynamic and connects the joint, and disabling undoes both. Speed depends on the monster's
// growth, so a later Move picks up the bonuses earned so far.
TEST(GlormMovement, WalksAlongTheDirectionAtItsSpeedAndStops) {
  BodyRig rig({.withFreeMovement = true});
  auto* free = Get<game::GlormMovement>(rig.fx, "Free");
  auto* own = free->GetComponent<engine::Rigidbody>();
  auto* body = rig.glorm->GetComponent<engine::Rigidbody>();
  int moving = 0, stopped = 0;
  free->Moving.Subscribe([&] { ++moving; });
  free->Stopped.Subscribe([&] { ++stopped; });
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(free->GetComponent<engine::FixedJoint>()->connectedBody(), body);

  free->Move({1, 0, 0});
  EXPECT_EQ(moving, 1);
  EXPECT_FALSE(own->isKinematic());
  EXPECT_TRUE(body->velocity() == Vector3(2, 0, 0));
  EXPECT_TRUE(rig.glorm->transform()->localRotation() == engine::Quaternion::Euler(0, 90, 0)) << "faces right";

  free->Stop();
  EXPECT_EQ(stopped, 1);
  EXPECT_TRUE(own->isKinematic());
  EXPECT_TRUE(body->velocity() == Vector3::zero());

  // All three coordinates start off zero to show that the reset clears x and z but keeps the
  // height of 0.5.
  rig.glorm->transform()->SetLocalPosition({1, 0.5f, 2});
  free->ResetGlormLocalPosition();
  free->ResetGlormRotation();
  EXPECT_TRUE(rig.glorm->transform()->localPosition() == Vector3(0, 0.5f, 0));
  EXPECT_TRUE(rig.glorm->transform()->rotation() == engine::Quaternion::identity());
}

TEST(GlormMovement, EachReincarnationAddsItsSpeedBonus) {
  BodyRig rig({.withFreeMovement = true});
  auto* free = Get<game::GlormMovement>(rig.fx, "Free");
  EXPECT_FLOAT_EQ(free->Speed(), 2.0f);
  // Growth to 1.2 and then to 2.5 passes one stage each time, and each adds 0.5: 2.0, 2.5, 3.0.
  rig.GrowTo(1.2f);
  EXPECT_FLOAT_EQ(free->Speed(), 2.5f);
  rig.GrowTo(2.5f);
  EXPECT_FLOAT_EQ(free->Speed(), 3.0f);
  free->Move({0, 0, 1});
  EXPECT_TRUE(rig.glorm->GetComponent<engine::Rigidbody>()->velocity() == Vector3(0, 0, 3));
}

TEST(GlormMovement, TakesTheMonstersBodyOnlyWhileOn) {
  BodyRig rig({.withFreeMovement = true, .freeMovementEnabled = false});
  auto* free = Get<game::GlormMovement>(rig.fx, "Free");
  auto* body = rig.glorm->GetComponent<engine::Rigidbody>();
  auto* joint = free->GetComponent<engine::FixedJoint>();
  EXPECT_EQ(free->glorm(), rig.glorm);
  EXPECT_TRUE(body->isKinematic()) << "a dynamic body on the road would fall away from the mover";
  EXPECT_EQ(joint->connectedBody(), nullptr);

  free->SetEnabled(true);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(joint->connectedBody(), body);

  free->SetEnabled(false);
  EXPECT_TRUE(body->isKinematic());
  // Switching off leaves the mover's own body kinematic too, as Stop does, so neither body is left
  // to gravity.
  EXPECT_TRUE(free->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(joint->connectedBody(), nullptr);
}

TEST(GlormReviver, RevivesTheSpawnedMonster) {
  BodyRig rig;
  rig.glorm->TakeDamage(1000);
  ASSERT_TRUE(rig.glorm->IsStunned());
  Get<game::GlormReviver>(rig.fx, "Reviver")->Revive();
  EXPECT_FALSE(rig.glorm->IsStunned());
  EXPECT_EQ(rig.glorm->Health(), 100);
}
