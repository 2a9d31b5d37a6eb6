/*
 * Checks how an animator's parameters drive its transitions. The tests build a controller, hand it
 * to an AnimatorRuntime, set parameters by name or id, step time with Update and read back the
 * current state or the parameter. Setting a parameter moves nothing by itself: transitions are
 * weighed inside Update, so a test that expects a new state needs a step in between. Covered are
 * trigger consumption, the comparison modes, defaults and Reset, and wrong names or kinds.
 */
#include <engine/anim/AnimatorRuntime.h>
#include <gtest/gtest.h>

#include "AnimTestKit.h"

using namespace engine;
using namespace animtest;

namespace {

using Type = AnimatorParameterType;
using Mode = AnimatorConditionMode;

// Idle --Attack--> Punch --(end of clip)--> Idle, plus a bool that also gates a second route.
std::shared_ptr<AnimatorController> FighterController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Fighter";
  c->parameters = {Param("Attack", Type::Trigger), Param("Guard", Type::Bool)};
  AnimatorLayer layer;
  layer.states = {State("Idle", Clip("idle", 1, true)), State("Punch", Clip("punch", 0.5f, false))};
  layer.states[0].transitions = {On("Punch", {If("Attack")})};
  // Exit time counts in clip lengths, so 1.0 means 0.5 s into Punch. With no condition attached,
  // the way back is automatic.
  layer.states[1].transitions = {AtExitTime("Idle", 1.0f)};
  c->layers = {layer};
  return c;
}

bool InState(const AnimatorRuntime& a, const char* name) { return a.GetCurrentStateInfo(0).IsName(name); }

}  // namespace

TEST(AnimatorTriggers, ATriggerFiresOneTransitionAndIsConsumed) {
  AnimatorRuntime a(FighterController());
  a.SetTrigger("Attack");
  a.Update(0.1f);
  ASSERT_TRUE(InState(a, "Punch"));
  a.Update(0.6f);  // the punch ends and returns to idle
  ASSERT_TRUE(InState(a, "Idle"));
  // Idle's route to Punch is open to a set Attack again, so this step would punch if the first use
  // had left the trigger set.
  a.Update(0.1f);
  EXPECT_TRUE(InState(a, "Idle")) << "a consumed trigger must not punch a second time";
}

TEST(AnimatorTriggers, ATriggerNoTransitionUsesWaitsUntilOneDoesOrItIsReset) {
  AnimatorRuntime a(FighterController());
  a.SetTrigger("Attack");
  a.Update(0.1f);
  a.SetTrigger("Attack");  // Punch has no transition on Attack: it stays set
  a.Update(0.2f);
  EXPECT_TRUE(InState(a, "Punch"));
  // Punch is then 0.2 + 0.4 = 0.6 s in, 1.2 lengths, so it leaves by exit time, a route without
  // conditions that uses up no trigger.
  a.Update(0.4f);  // back to Idle; the pending trigger fires on the next update
  ASSERT_TRUE(InState(a, "Idle"));
  a.Update(0.01f);
  EXPECT_TRUE(InState(a, "Punch"));

  AnimatorRuntime b(FighterController());
  b.SetTrigger("Attack");
  b.ResetTrigger("Attack");
  b.Update(0.1f);
  EXPECT_TRUE(InState(b, "Idle"));
}

TEST(AnimatorTriggers, ATriggerIsKeptWhenTheOtherConditionsOfItsTransitionFail) {
  auto c = FighterController();
  // All conditions of a transition must hold, so Attack alone no longer opens this one. The
  // trigger may be consumed only when the whole transition is taken, or it would be lost while
  // Guard is false.
  c->layers[0].states[0].transitions[0].conditions.push_back({Mode::If, "Guard", 0});
  AnimatorRuntime a(c);
  a.SetTrigger("Attack");
  a.Update(0.1f);
  EXPECT_TRUE(InState(a, "Idle"));
  a.SetBool("Guard", true);
  a.Update(0.1f);
  EXPECT_TRUE(InState(a, "Punch"));
}

// Runs each row on a fresh two-state controller whose single transition has that row's condition.
// Rows where the value equals the threshold pin Greater and Less as strict, and 2 against -2 shows
// that the sign counts. 0.5 is exact in binary, so the float equality rows don't hinge on
// rounding.
TEST(AnimatorConditions, EachModeComparesItsParameterWithTheThreshold) {
  struct Case {
    Type type;
    Mode mode;
    float threshold;
    float value;  // bools: 0 or 1
    bool fires;
  } cases[] = {
      {Type::Bool, Mode::If, 0, 1, true},          {Type::Bool, Mode::If, 0, 0, false},
      {Type::Bool, Mode::IfNot, 0, 0, true},       {Type::Bool, Mode::IfNot, 0, 1, false},
      {Type::Int, Mode::Greater, 2, 3, true},      {Type::Int, Mode::Greater, 2, 2, false},
      {Type::Int, Mode::Less, 2, 1, true},         {Type::Int, Mode::Less, 2, 2, false},
      {Type::Int, Mode::Equals, 2, 2, true},       {Type::Int, Mode::Equals, 2, -2, false},
      {Type::Int, Mode::NotEqual, 2, 5, true},     {Type::Int, Mode::NotEqual, 2, 2, false},
      {Type::Float, Mode::Greater, 0.5f, 0.6f, true}, {Type::Float, Mode::Greater, 0.5f, 0.5f, false},
      {Type::Float, Mode::Less, 0.5f, -1, true},   {Type::Float, Mode::Less, 0.5f, 0.5f, false},
      {Type::Float, Mode::Equals, 0.5f, 0.5f, true}, {Type::Float, Mode::NotEqual, 0.5f, 0.5f, false},
  };
  for (const Case& k : cases) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {Param("p", k.type)};
    AnimatorLayer layer;
    layer.states = {State("A"), State("B")};
    layer.states[0].transitions = {On("B", {{k.mode, "p", k.threshold}})};
    c->layers = {layer};
    AnimatorRuntime a(c);
    // The setter has to match the declared kind: a mismatch only logs a warning and leaves the
    // parameter at its default.
    if (k.type == Type::Bool) a.SetBool("p", k.value != 0);
    if (k.type == Type::Int) a.SetInteger("p", static_cast<int>(k.value));
    if (k.type == Type::Float) a.SetFloat("p", k.value);
    a.Update(0.1f);
    EXPECT_EQ(InState(a, "B"), k.fires) << "type " << int(k.type) << " mode " << int(k.mode) << " threshold "
                                        << k.threshold << " value " << k.value;
  }
}

TEST(AnimatorParameters, StartAtTheirDefaultsAndAreReachableByNameOrId) {
  auto c = std::make_shared<AnimatorController>();
  AnimatorParameter health = Param("Health", Type::Int);
  health.defaultInt = 5;
  AnimatorParameter moving = Param("IsMoving", Type::Bool);
  moving.defaultBool = true;
  AnimatorParameter blend = Param("Blend", Type::Float);
  blend.defaultFloat = 0.25f;
  c->parameters = {health, moving, blend};
  c->layers = {AnimatorLayer{}};
  AnimatorRuntime a(c);
  EXPECT_EQ(a.GetInteger("Health"), 5);
  EXPECT_TRUE(a.GetBool("IsMoving"));
  EXPECT_FLOAT_EQ(a.GetFloat("Blend"), 0.25f);

  const int healthId = AnimatorStringToHash("Health");
  a.SetInteger(healthId, -995);
  EXPECT_EQ(a.GetInteger("Health"), -995);
  a.SetBool(AnimatorStringToHash("IsMoving"), false);
  EXPECT_FALSE(a.GetBool("IsMoving"));

  a.Reset();
  EXPECT_EQ(a.GetInteger(healthId), 5);
}

TEST(AnimatorParameters, AMissingNameOrAWrongKindWarnsAndChangesNothing) {
  // Counting starts before the runtime is built, so a total of three also means that construction
  // logged no warning.
  LogCounter log;
  AnimatorRuntime a(FighterController());
  a.SetTrigger("ShowBoss");      // not in this controller
  a.SetInteger("Guard", 3);      // a bool, not an int
  a.SetBool("Attack", true);     // a trigger, not a bool
  EXPECT_EQ(log.warnings, 3);
  EXPECT_FALSE(a.GetBool("Guard"));
  // Had SetBool set the trigger, this step would go to Punch.
  a.Update(0.1f);
  EXPECT_TRUE(InState(a, "Idle"));
  EXPECT_TRUE(a.HasParameter("Attack"));
  EXPECT_FALSE(a.HasParameter("ShowBoss"));
}
