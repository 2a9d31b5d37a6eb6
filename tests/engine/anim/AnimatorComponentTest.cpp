// The animator component on real objects: controllers and clips from content files, parts
// bound by path, events delivered to registered methods, and the frame loop driving it all.
#include <engine/anim/AnimationClip.h>
#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorController.h>
#include <engine/anim/AnimatorControllerAsset.h>
#include <engine/anim/AnimatorSystem.h>
#include <engine/anim/IAnimatedProperties.h>
#include <engine/core/Assets.h>
#include <engine/core/Serialization.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/World.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/WorldFixture.h"

namespace animtest {

// One log for the whole program, created on first use. It outlives each test, so MonsterWorld
// clears it before anything is spawned.
std::vector<std::string>& EventLog() {
  static std::vector<std::string> log;
  return log;
}

/// Writes down every animation event it receives, with the frame it came in.
class EventProbe : public engine::Component {
  ENGINE_TYPE(EventProbe)
 public:
  // The object's name comes first so that tests can tell copies apart, and the frame number lets
  // them check when the event arrived.
  void Attack() { EventLog().push_back(gameObject()->name() + ":Attack@" + std::to_string(engine::Time::frameCount())); }
  void Shout(long long i, const std::string& s) { EventLog().push_back(gameObject()->name() + ":Shout " + std::to_string(i) + " " + s); }
};

/// A component value that clips may drive by name.
class Glow : public engine::Component, public engine::IAnimatedProperties {
  ENGINE_TYPE(Glow)
 public:
  float intensity = 0;
  // Maps the name to index 0, or to -1 when it is unknown. With a single property, the getter and
  // setter can ignore the index they are given.
  int FindAnimatedProperty(std::string_view name) override { return name == "intensity" ? 0 : -1; }
  float GetAnimatedProperty(int) override { return intensity; }
  void SetAnimatedProperty(int, float value) override { intensity = value; }
};

}  // namespace animtest

using animtest::EventLog;
using animtest::EventProbe;
using animtest::Glow;
// The template names components by type and the clips name methods as text, so both have to be
// registered before the content is used. Attack takes no arguments and fits the method macro,
// while Shout needs the explicit entry below.
ENGINE_REGISTER_COMPONENT(EventProbe)
ENGINE_REGISTER_METHOD(EventProbe, Attack)
ENGINE_REGISTER_COMPONENT(Glow)
// One-argument events reach methods registered in argMethods.
static engine::detail::TypeRegistrar g_shout([] {
  // The handler receives the integer, floating-point and string parameters of an event and drops
  // the floating-point one, which Shout does not take. The cast holds because the entry is filed
  // under EventProbe, so the object must be one.
  engine::TypeRegistry::Register("EventProbe").argMethods["Shout"] = [](engine::Object* o, long long i, double,
                                                                       const std::string& s) {
    static_cast<EventProbe*>(o)->Shout(i, s);
  };
});

using namespace engine;

namespace {

// Idle --Attack--> Punch --(end)--> Idle, and Idle --Moving--> Walk, whose clip is a file of its own.
const char* kController = R"({"kind": "asset", "type": "AnimatorControllerAsset", "fields": {
  "parameters": [{"name": "Attack", "type": "Trigger"}, {"name": "Moving", "type": "Bool"}],
  "clips": [
    {"name": "idle", "length": 1, "loop": true,
     "curves": [{"path": "Body", "property": "localPosition.y", "keys": [{"time": 0, "value": 0}]}]},
    {"name": "punch", "length": 1,
     "curves": [{"path": "Body/Arm", "property": "localEulerAngles.x",
                 "keys": [{"time": 0, "value": 0, "interpolation": "Linear"}, {"time": 1, "value": 60}]}],
     "events": [{"time": 0.3, "functionName": "Attack"},
                {"time": 0.1, "functionName": "Shout", "intParameter": 7, "stringParameter": "hey"},
                {"time": 0.2, "functionName": "Nobody"}]}],
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "clip": "idle", "transitions": [
      {"destination": "Punch", "duration": 0, "conditions": [{"mode": "If", "parameter": "Attack"}]},
      {"destination": "Walk", "duration": 0, "conditions": [{"mode": "If", "parameter": "Moving"}]}]},
    {"name": "Punch", "clip": "punch",
     "transitions": [{"destination": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0}]},
    {"name": "Walk", "clip": "animators/clips/Walk"}]}]}})";

// Reaches three kinds of target: a child's position, a float on the root's Glow component and a
// child's active flag. The first two are linear over 2 s, so at 1 s they read 2 and 0.5.
const char* kWalkClip = R"({"kind": "asset", "type": "AnimationClipAsset", "fields": {
  "length": 2, "loop": true,
  "curves": [
    {"path": "Body", "property": "localPosition.z",
     "keys": [{"time": 0, "value": 0, "interpolation": "Linear"}, {"time": 2, "value": 4}]},
    {"path": "", "property": "Glow.intensity",
     "keys": [{"time": 0, "value": 0, "interpolation": "Linear"}, {"time": 2, "value": 1}]},
    {"path": "Dust", "property": "active", "keys": [{"time": 0, "value": 1}]}]}})";

// EventProbe sits on both the root and Body, so a test can show that only the animator's own
// object hears events. Dust starts inactive, so finding it active later proves that the walk clip
// switched it on.
const char* kMonster = R"({"kind": "template", "root": {"name": "Monster", "components": [
    {"type": "Animator", "fields": {"_controller": "animators/Monster"}}, {"type": "EventProbe"}, {"type": "Glow"}],
  "children": [
    {"name": "Body", "components": [{"type": "EventProbe"}], "children": [{"name": "Arm"}]},
    {"name": "Dust", "active": false}]}})";

// Frames of 1/8 s: every clip time in these tests falls between frames, never on one.
constexpr float kDt = 0.125f;

// Write the content first, spawn afterwards: the fixture is a member and therefore ready when the
// constructor body stores the files, and Spawn loads the template from them.
struct MonsterWorld {
  testkit::WorldFixture fx;
  MonsterWorld() {
    EventLog().clear();
    fx.content().Write("animators/Monster.json", kController);
    fx.content().Write("animators/clips/Walk.json", kWalkClip);
    fx.content().Write("templates/Monster.json", kMonster);
  }
  GameObject* Spawn(const char* name) {
    auto* tmpl = Resources::LoadAt<Template>("templates/Monster");
    // A non-fatal check, because gtest's ASSERT macros return without a value and cannot be used
    // in a function that returns one.
    EXPECT_NE(tmpl, nullptr);
    GameObject* go = Instantiate(tmpl);
    go->SetName(name);
    return go;
  }
  void Tick(int frames = 1) { fx.Tick(frames, kDt); }
};

Animator* AnimatorOf(GameObject* go) { return go->GetComponent<Animator>(); }
Transform* Part(GameObject* go, const char* path) { return go->transform()->Find(path); }
// Needs the arm to exist, since the result of Find is used unchecked. The test that destroys the
// arm reads its replacement directly instead.
float ArmAngle(GameObject* go) { return Part(go, "Body/Arm")->localEulerAngles().x; }

}  // namespace

// Both copies come from one template and use the same controller file, yet only A gets the
// trigger. B has to stay in Idle with its arm at rest, which shows that state, parameters and
// bound parts belong to each copy.
TEST(AnimatorComponent, ATriggerChangesStateAndAnimatesThePartsOfItsOwnCopyOnly) {
  MonsterWorld w;
  GameObject* a = w.Spawn("A");
  GameObject* b = w.Spawn("B");
  w.Tick();
  ASSERT_TRUE(AnimatorOf(a)->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  AnimatorOf(a)->SetTrigger("Attack");
  w.Tick();
  EXPECT_TRUE(AnimatorOf(a)->GetCurrentAnimatorStateInfo(0).IsName("Punch"));
  EXPECT_TRUE(AnimatorOf(b)->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // The punch started at time 0 in the previous frame, so four frames of 0.125 s bring the 1 s
  // clip to 0.5 and the arm to 60 * 0.5 = 30 degrees.
  w.Tick(4);
  float t = AnimatorOf(a)->GetCurrentAnimatorStateInfo(0).normalizedTime;
  EXPECT_NEAR(t, 0.5f, 1e-5f);
  EXPECT_NEAR(ArmAngle(a), 60 * t, 1e-3f);
  EXPECT_NEAR(ArmAngle(b), 0.0f, 1e-4f);
  // Fatal on a mismatch, because the next line indexes the first entry.
  ASSERT_EQ(AnimatorOf(a)->GetCurrentAnimatorClipInfoCount(0), 1);
  EXPECT_EQ(AnimatorOf(a)->GetCurrentAnimatorClipInfo(0)[0].clip->name, "punch");

  // 0.5 + 5 * 0.125 = 1.125 passes the exit time of 1.
  w.Tick(5);  // past the end of the punch: back to idle, whose clip leaves the arm at rest
  EXPECT_TRUE(AnimatorOf(a)->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_NEAR(ArmAngle(a), 0.0f, 1e-4f);
}

TEST(AnimatorComponent, AClipFromItsOwnFileDrivesComponentFloatsAndTheActiveFlag) {
  MonsterWorld w;
  GameObject* m = w.Spawn("M");
  AnimatorOf(m)->SetBool("Moving", true);
  w.Tick(9);  // one frame to switch, then 8 x 1/8 s = 1 s into the 2 s walk
  ASSERT_TRUE(AnimatorOf(m)->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  // The expected values follow from the curves at 1 s of 2 s: z runs from 0 to 4 and gives 2, and
  // intensity runs from 0 to 1 and gives 0.5.
  EXPECT_NEAR(Part(m, "Body")->localPosition().z, 2.0f, 1e-4f);
  EXPECT_NEAR(m->GetComponent<Glow>()->intensity, 0.5f, 1e-5f);
  EXPECT_TRUE(Part(m, "Dust")->gameObject()->activeSelf());
  EXPECT_EQ(w.fx.errorCount(), 0);
}

TEST(AnimatorComponent, EventsCallRegisteredMethodsOnTheAnimatorsObjectInTheFrameThatCrossesThem) {
  MonsterWorld w;
  GameObject* m = w.Spawn("M");
  w.Tick();
  AnimatorOf(m)->SetTrigger("Attack");
  w.Tick();  // the punch starts at time 0 in this frame
  // Taken after the frame that entered the punch, so later frames count from clip time 0. Frame
  // start + 3 ends at 0.375 s and is the first to pass 0.3 s.
  long long start = Time::frameCount();
  w.Tick(8);
  // Shout at 0.1 s is crossed in the first frame after the start, Attack at 0.3 s in the third;
  // the probe on the child "Body" hears nothing.
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"M:Shout 7 hey", "M:Attack@" + std::to_string(start + 3)}));
  int nobody = 0;
  // Adds 1 for each log line that contains the quoted name. The event at 0.2 s names a method that
  // no component registers.
  for (const std::string& line : w.fx.logLines()) nobody += line.find("'Nobody'") != std::string::npos;
  EXPECT_EQ(nobody, 1) << "an event without a receiver is reported once";
}

// Switching A off and on must move it behind B without leaving a stale entry, hence the count of
// 2. The stepping order then shows in the event log.
TEST(AnimatorComponent, AnimatorsStepInTheOrderTheyWereEnabled) {
  MonsterWorld w;
  GameObject* a = w.Spawn("A");
  GameObject* b = w.Spawn("B");
  a->SetActive(false);
  a->SetActive(true);  // now enabled after B
  EXPECT_EQ(World::Current()->Extension<AnimatorSystem>().count(), 2);
  for (GameObject* go : {a, b}) AnimatorOf(go)->SetTrigger("Attack");
  // One frame enters the punch and four more reach 0.5 s, so each copy logs Shout and Attack, four
  // lines in all. The first two are both Shouts from the same frame, so their order is the order
  // in which the animators stepped.
  w.Tick(5);
  ASSERT_EQ(EventLog().size(), 4u);
  EXPECT_EQ(EventLog()[0].substr(0, 2), "B:");
  EXPECT_EQ(EventLog()[1].substr(0, 2), "A:");
}

TEST(AnimatorComponent, TimeScaleZeroFreezesScaledAnimatorsButNotUnscaledOnes) {
  MonsterWorld w;
  GameObject* scaled = w.Spawn("S");
  GameObject* unscaled = w.Spawn("U");
  AnimatorOf(unscaled)->SetUnscaledTime(true);
  for (GameObject* go : {scaled, unscaled}) AnimatorOf(go)->SetTrigger("Attack");
  // Enters the punch and plays 0.125 s of it. That already fires Shout for both copies, so the log
  // is cleared before time is frozen.
  w.Tick(2);
  EventLog().clear();
  float angle = ArmAngle(scaled);
  float time = AnimatorOf(scaled)->GetCurrentAnimatorStateInfo(0).normalizedTime;

  Time::SetTimeScale(0);
  w.Tick(3);
  EXPECT_FLOAT_EQ(AnimatorOf(scaled)->GetCurrentAnimatorStateInfo(0).normalizedTime, time);
  EXPECT_FLOAT_EQ(ArmAngle(scaled), angle);
  // Three unscaled frames add 3 * 0.125 = 0.375 to the 1 s clip, which is above the 0.3 asked for.
  EXPECT_GT(AnimatorOf(unscaled)->GetCurrentAnimatorStateInfo(0).normalizedTime, time + 0.3f);
  for (const std::string& e : EventLog()) EXPECT_EQ(e[0], 'U') << "a frozen animator fires no events: " << e;

  Time::SetTimeScale(1);
  w.Tick();
  // After the freeze the clip moves on by exactly one frame, so the three frozen frames are not
  // made up for.
  EXPECT_NEAR(AnimatorOf(scaled)->GetCurrentAnimatorStateInfo(0).normalizedTime, time + kDt, 1e-5f);
}

// Follows one animator through never active, active and disabled. The object is built by hand
// because it has to be inactive before the Animator is added, which Spawn does not offer.
TEST(AnimatorComponent, AnInactiveAnimatorStandsStillKeepsParametersSetBeforeItsFirstActivationAndRestartsWhenReactivated) {
  MonsterWorld w;
  GameObject* m = GameObject::Create("M");
  m->SetActive(false);
  GameObject::Create("Body", m->transform());
  auto* anim = m->AddComponent<Animator>();
  anim->SetController(Resources::LoadAt<AnimatorControllerAsset>("animators/Monster"));
  anim->SetBool("Moving", true);  // never active yet
  EXPECT_TRUE(anim->GetBool("Moving"));
  w.Tick(3);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

  m->SetActive(true);
  // Moving was set while the object was inactive, so reaching Walk here proves that the value
  // survived the activation.
  w.Tick(3);
  ASSERT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  // Saved before disabling and checked to be above 0 at the end, so that the return to Idle is
  // known to be a restart from real progress.
  float walked = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
  anim->SetEnabled(false);
  w.Tick(3);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "disabling starts the controller over";
  EXPECT_FALSE(anim->GetBool("Moving"));
  EXPECT_GT(walked, 0.0f);
}

// The runtime has bound the arm by the time it is destroyed. Updates must carry on without it and
// without an error of their own, and a new part of the same name is animated once Rebind has been
// called.
TEST(AnimatorComponent, DestroyingABoundPartIsSurvivedAndRebindPicksUpItsReplacement) {
  MonsterWorld w;
  GameObject* m = w.Spawn("M");
  AnimatorOf(m)->SetTrigger("Attack");
  w.Tick(2);
  // Fetched before the arm goes, as it is needed afterwards to check the child count and to parent
  // the replacement.
  Transform* body = Part(m, "Body");
  Destroy(Part(m, "Body/Arm")->gameObject());
  // Moves the punch from 0.125 s to 0.5 s, past the event at 0.2 s that nobody answers. That
  // accounts for the one error expected below.
  w.Tick(3);
  EXPECT_EQ(body->childCount(), 0);
  EXPECT_EQ(w.fx.errorCount(), 1) << "only the unanswered 'Nobody' event";

  GameObject* arm = GameObject::Create("Arm", body);
  AnimatorOf(m)->Rebind();
  w.Tick();
  float t = AnimatorOf(m)->GetCurrentAnimatorStateInfo(0).normalizedTime;
  // Compared with the time read back after the frame, so the check does not depend on a fixed clip
  // position.
  EXPECT_NEAR(arm->transform()->localEulerAngles().x, 60 * t, 1e-3f);
}

// Setting parameters, ticking and querying without a controller may log one warning in total, not
// one per call. State info then has a name hash of 0.
TEST(AnimatorComponent, WithoutAControllerItAnswersEmptyAndWarnsOnce) {
  testkit::WorldFixture fx;
  auto* anim = GameObject::Create("Fade")->AddComponent<Animator>();
  anim->SetTrigger("StartFade");
  anim->SetBool("On", true);
  fx.Tick(2);
  EXPECT_EQ(anim->GetCurrentAnimatorClipInfoCount(0), 0);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).nameHash, 0);
  int warnings = 0;
  // rfind with position 0 matches only at the start of the line, so this counts lines that begin
  // with the warning prefix.
  for (const std::string& line : fx.logLines()) warnings += line.rfind("W:", 0) == 0;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(fx.errorCount(), 0);
}

// Mistakes come in two grades. An unknown enumeration name, a missing clip or an unnamed clip is
// reported but still yields an asset, while a misspelt field or a number out of range makes
// loading fail.
TEST(AnimatorControllerAsset, MistakesInTheFileAreReportedWithTheFileAndField) {
  struct Case {
    const char* what;
    const char* fields;
    bool loads;
    const char* expect;
  } cases[] = {
      {"unknown enumeration name", R"({"parameters": [{"name": "Go", "type": "Trig"}]})", true,
       "Bad.json: AnimatorControllerAsset: field 'parameters[0].type': unknown value 'Trig'"},
      {"clip that is nowhere", R"({"layers": [{"states": [{"name": "A", "clip": "nope"}]}]})", true,
       "field 'layers[0].states[0].clip': no clip 'nope'"},
      {"unnamed inline clip", R"({"clips": [{"length": 1}]})", true, "field 'clips[0].name'"},
      {"misspelt field",
       R"({"layers": [{"states": [{"name": "A", "transitions": [{"destination": "A", "durration": 1}]}]}]})", false,
       "unknown field 'layers[0].states[0].transitions[0].durration'"},
      {"integer beyond its type", R"({"parameters": [{"name": "Go", "type": "Int", "defaultInt": 1e300}]})", false,
       "Bad.json: AnimatorControllerAsset: field 'parameters[0].defaultInt': 1e+300 is out of range"},
      {"number beyond a double",
       R"({"layers": [{"states": [{"name": "A", "transitions": [{"destination": "A", "duration": 1e999}]}]}]})", false,
       "field 'layers[0].states[0].transitions[0].duration': a number beyond 1.8e308 is out of range"},
  };
  for (const Case& c : cases) {
    // A fresh world per case, because all cases write the same path and search the log; one case's
    // messages must not satisfy the next.
    testkit::WorldFixture fx;
    fx.content().Write("animators/Bad.json",
                       std::string(R"({"kind": "asset", "type": "AnimatorControllerAsset", "fields": )") + c.fields + "}");
    std::string error;
    auto* asset = Resources::LoadAt<AnimatorControllerAsset>("animators/Bad", &error);
    EXPECT_EQ(asset != nullptr, c.loads) << c.what;
    // Joins the returned error with the log, since the expected text may turn up in either.
    std::string seen = error;
    for (const std::string& line : fx.logLines()) seen += "\n" + line;
    EXPECT_NE(seen.find(c.expect), std::string::npos) << c.what << ":\n" << seen;
  }
}

// Writes the loaded asset out, loads that text under another name and writes it again. Equal texts
// show that nothing is lost or changed on the way through.
TEST(AnimatorControllerAsset, WritesBackWhatItReadWithEnumerationsByNameAndClipsByTheirKeys) {
  MonsterWorld w;
  auto* asset = Resources::LoadAt<AnimatorControllerAsset>("animators/Monster");
  ASSERT_NE(asset, nullptr);
  std::string text = WriteAsset(asset);
  EXPECT_NE(text.find(R"("type": "Trigger")"), std::string::npos);
  EXPECT_NE(text.find(R"("clip": "animators/clips/Walk")"), std::string::npos);
  w.fx.content().Write("animators/Copy.json", text);
  auto* copy = Resources::LoadAt<AnimatorControllerAsset>("animators/Copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(WriteAsset(copy), text);
  // Index 2 is Walk, the state whose clip lies in a file of its own. Comparing the pointers shows
  // that both controllers share one clip object.
  EXPECT_EQ(copy->controller()->layers[0].states[2].clip, asset->controller()->layers[0].states[2].clip)
      << "a shared clip file is loaded once";
  EXPECT_EQ(w.fx.errorCount(), 0);
}
