// The monster's set-up and animation: what the spawned monster is wired to, and how its
// animator parameters follow the movers, reincarnations and revives.
#include "BodyRig.h"

#include <game/monster/AnimatorGlormController.h>
#include <game/monster/AttackState.h>
#include <game/monster/GlormMovement.h>
#include <game/monster/MoveState.h>

using namespace monstertest;
namespace Params = game::AnimatorGlormController::Params;

// Raises the road mover's events by hand and follows them into the state machine and on to the
// parameters of the active shape's animator. Moving selects the move state and sets IsMoving;
// EndReached selects the attack state and clears it, with IsBonus set only when the level ends in
// a bonus. The animator belongs to a shape, so a reincarnation has to hand the current flags to
// the next shape's animator. Free movement feeds the same IsMoving flag as the road mover.
TEST(GlormSetup, WiresTheSpawnedMonsterToTheBossTheCoinsTheMoverAndTheStateMachine) {
  BodyRig rig;
  ASSERT_NE(rig.glorm, nullptr);
  EXPECT_EQ(rig.glorm->Enemy(), rig.boss);
  auto* animation = rig.glorm->GetComponent<game::GlormAnimation>();
  EXPECT_EQ(animation->enemy(), rig.boss);
  EXPECT_EQ(rig.glorm->GetComponent<MoneyCollectorProbe>()->money, Get<LevelMoneyProbe>(rig.fx, "Money"));
  EXPECT_EQ(rig.container->GlormTransform(), rig.glorm->transform());

  // The road's start moves the machine to its move state, which drags the body.
  rig.mover->Moving.Raise();
  auto* move = Get<game::MoveState>(rig.fx, "Mover/Container");
  EXPECT_EQ(rig.machine->currentState(), move);
  EXPECT_TRUE(rig.AnimatorOf(1)->GetBool(Params::IsMoving));
  move->SetRoadWidth(4);
  rig.machine->Move(1.25f);
  EXPECT_FLOAT_EQ(rig.glorm->transform()->localPosition().x, 1.25f);

  // The road's end starts the fight; taps punch.
  rig.mover->EndReached.Raise();
  EXPECT_EQ(rig.machine->currentState(), Get<game::AttackState>(rig.fx, "Mover/Container"));
  EXPECT_FALSE(rig.AnimatorOf(1)->GetBool(Params::IsMoving));
  EXPECT_FALSE(rig.AnimatorOf(1)->GetBool(Params::IsBonus));
  rig.machine->Attack();
  rig.fx.Tick();
  EXPECT_EQ(Played(rig.AnimatorOf(1)), "Attack");
}

TEST(GlormSetup, OnABonusRoadTheMonsterHasNoEnemyAndIsBonusAtTheEnd) {
  // With this end type the boss is left out of both the fighter and its animation, so the same
  // EndReached event leads to IsBonus.
  BodyRig rig({.endLevelType = 1});
  EXPECT_EQ(rig.glorm->Enemy(), nullptr);
  EXPECT_EQ(rig.glorm->GetComponent<game::GlormAnimation>()->enemy(), nullptr);
  rig.mover->Moving.Raise();
  rig.mover->EndReached.Raise();
  EXPECT_TRUE(rig.AnimatorOf(1)->GetBool(Params::IsBonus));
  EXPECT_FALSE(rig.AnimatorOf(1)->GetBool(Params::IsMoving));
}

TEST(GlormSetup, StartsTheMoverOnASpawnedRoadAndHandsFreeMovementTheMonster) {
  BodyRig rig({.withFreeMovement = true});
  EXPECT_EQ(Get<game::GlormMovement>(rig.fx, "Free")->glorm(), rig.glorm);
  // Loading alone must not start the mover; its single init comes from the RoadInitialized event
  // and carries the road held by the spawner.
  EXPECT_TRUE(rig.mover->inits.empty());
  rig.roads->RoadInitialized.Raise();
  EXPECT_EQ(rig.mover->inits, std::vector<game::Road*>{rig.roads->held});
}

TEST(GlormAnimation, TheNewShapesAnimatorTakesOverTheMovingStateAndTheRevive) {
  BodyRig rig({.withFreeMovement = true});
  auto* free = Get<game::GlormMovement>(rig.fx, "Free");
  rig.mover->Moving.Raise();
  rig.GrowTo(1.2f);
  // The checks on animator 2 mean something only once the shape has really been swapped, so the
  // test stops here otherwise.
  ASSERT_EQ(rig.reincarnator()->CurrentShape(), rig.ShapeAt(2));
  // Moving was raised once, while shape 1 was active, so this flag can only have come from the
  // hand-over.
  EXPECT_TRUE(rig.AnimatorOf(2)->GetBool(Params::IsMoving)) << "carried over to the new shape";
  EXPECT_EQ(rig.glorm->GetComponent<game::GlormAnimation>()->animator(), rig.AnimatorOf(2));

  // Free movement drives it too, also after a teleport set the road mover again.
  rig.glorm->GetComponent<game::GlormAnimation>()->SetMovement(rig.mover, nullptr);
  // IsMoving is already true here, so Stop comes first: each of the two calls then has to flip the
  // flag to pass.
  free->Stop();
  EXPECT_FALSE(rig.AnimatorOf(2)->GetBool(Params::IsMoving));
  free->Move({1, 0, 0});
  EXPECT_TRUE(rig.AnimatorOf(2)->GetBool(Params::IsMoving));

  rig.glorm->TakeDamage(1000);
  rig.fx.RunFor(1.0f);
  rig.glorm->Revive();
  rig.fx.Tick();
  EXPECT_EQ(Played(rig.AnimatorOf(2)), "Revive");
}
