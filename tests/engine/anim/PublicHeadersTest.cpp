// Every public header of the module together (each one alone is built from CMakeLists.txt).
#include <engine/anim/AnimationClip.h>
#include <engine/anim/AnimationClipAsset.h>
#include <engine/anim/AnimationCurve.h>
#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorController.h>
#include <engine/anim/AnimatorControllerAsset.h>
#include <engine/anim/AnimatorHash.h>
#include <engine/anim/AnimatorRuntime.h>
#include <engine/anim/AnimatorStateInfo.h>
#include <engine/anim/AnimatorSystem.h>
#include <engine/anim/IAnimatedProperties.h>
#include <engine/anim/IAnimationBinding.h>
#include <engine/anim/IAnimationEventReceiver.h>
#include <engine/anim/fwd.h>
#include <gtest/gtest.h>

// Being constexpr, the hash can serve as a constant id: the static_assert stops the build if it
// can't be computed at compile time. The empty name must not hash to 0, because a name hash of 0
// is how GetNextStateInfo reports that there is no next state.
TEST(AnimatorHash, IsAConstantThatGameCodeCanComputeAtCompileTime) {
  constexpr int attack = engine::AnimatorStringToHash("Attack");
  static_assert(attack == engine::AnimatorStringToHash("Attack"));
  EXPECT_NE(attack, engine::AnimatorStringToHash("PowerAttack"));
  EXPECT_NE(engine::AnimatorStringToHash(""), 0);
}
