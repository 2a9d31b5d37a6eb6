/*
 * Checks when a component's created, enabled, first-frame, frame, disabled and destroyed callbacks
 * run, and in which order. Probes write a line per callback to a shared log, and each test clears
 * the log with Take, makes a change or ticks the world, and compares the new lines. Scenes are
 * written as JSON into the fixture's content and loaded from there. Activation changes and
 * immediate loads act at once, while Destroy and LoadScene wait for the end of the frame, so those
 * tests need a Tick before they look at the result.
 */
#include "Probe.h"
#include "testkit/WorldFixture.h"

#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <gtest/gtest.h>

using namespace engine;
using coretest::Calls;
using coretest::Probe;

namespace {

using Lines = std::vector<std::string>;

// The log is shared by all tests, so it is cleared before each one. The fixture member is built
// before that, so lines from its setup would go too.
struct LifecycleTest : ::testing::Test {
  testkit::WorldFixture fx;
  LifecycleTest() { Calls().clear(); }
  Lines Take() {
    Lines l = Calls();
    Calls().clear();
    return l;
  }
};

// "Under" is active itself but lies below the inactive "Off", so neither runs a callback on load.
// The label "A2" tells the second probe on A from the first.
const char* kScene = R"({"kind": "scene", "objects": [
  {"name": "A", "components": [{"type": "Probe"}, {"type": "Probe", "fields": {"label": "A2"}}],
   "children": [{"name": "A1", "components": [{"type": "Probe"}]},
                {"name": "Off", "active": false, "components": [{"type": "Probe"}],
                 "children": [{"name": "Under", "components": [{"type": "Probe"}]}]}]},
  {"name": "B", "components": [{"type": "Probe"}]}]})";

}  // namespace

TEST_F(LifecycleTest, SceneLoadRunsCreatedThenEnabledPerObjectInHierarchyOrderThenFirstFrames) {
  fx.content().Write("scenes/Test.json", kScene);
  ASSERT_TRUE(fx.world().LoadSceneNow("Test"));
  EXPECT_EQ(Take(), (Lines{"A:created", "A2:created", "A:enabled", "A2:enabled", "A1:created", "A1:enabled",
                           "B:created", "B:enabled"}));
  // All first-frame callbacks run before any frame callback, not object by object. "Off" and
  // "Under" still stay silent.
  fx.Tick();
  EXPECT_EQ(Take(), (Lines{"A:first", "A2:first", "A1:first", "B:first", "A:frame", "A2:frame", "A1:frame",
                           "B:frame"}));
  EXPECT_EQ(SceneManager::activeSceneName(), "Test");
}

TEST_F(LifecycleTest, TableOfActivationChanges) {
  fx.content().Write("scenes/Test.json", kScene);
  ASSERT_TRUE(fx.world().LoadSceneNow("Test"));
  fx.Tick();
  // Throws away the lines of loading and of the first frame, so the first step starts with an
  // empty log.
  Take();
  Transform* a = fx.world().activeScene()->roots()[0]->transform();
  GameObject* off = a->Find("Off")->gameObject();
  GameObject* a1 = a->Find("A1")->gameObject();

  // The steps build on each other: "reactivating never creates twice" relies on the first step
  // having created Off and Under. Reordering them changes the expected lines.
  struct Step {
    const char* what;
    std::function<void()> act;
    Lines expect;
  } steps[] = {
      {"first activation creates, children too", [&] { off->SetActive(true); },
       {"Off:created", "Off:enabled", "Under:created", "Under:enabled"}},
      {"deactivating disables the subtree, parent first", [&] { off->SetActive(false); },
       {"Off:disabled", "Under:disabled"}},
      {"reactivating never creates twice", [&] { off->SetActive(true); }, {"Off:enabled", "Under:enabled"}},
      {"disabling a component", [&] { a1->GetComponent<Probe>()->SetEnabled(false); }, {"A1:disabled"}},
      {"enabling it again", [&] { a1->GetComponent<Probe>()->SetEnabled(true); }, {"A1:enabled"}},
      {"enabling an enabled component does nothing", [&] { a1->GetComponent<Probe>()->SetEnabled(true); }, {}},
      {"an inactive parent hides an active child", [&] { a->gameObject()->SetActive(false); },
       {"A:disabled", "A2:disabled", "A1:disabled", "Off:disabled", "Under:disabled"}},
      {"a child of an inactive parent stays quiet", [&] { a1->SetActive(false); a1->SetActive(true); }, {}},
  };
  // Reading the log after each step also empties it, so a step that should do nothing is compared
  // with an empty list.
  for (auto& s : steps) {
    s.act();
    EXPECT_EQ(Take(), s.expect) << s.what;
  }
}

TEST_F(LifecycleTest, InstantiateRunsCreatedAndEnabledAtOnceAndFirstFrameNextFrame) {
  GameObject* src = GameObject::Create("Src");
  src->AddComponent<Probe>()->label = "src";
  // The source was active when its probe was added, so it has been created and enabled already.
  // The Take after this drops those lines and leaves only the copy's.
  fx.world().SetActive(src, false);
  Take();
  GameObject* copy = Instantiate(src);
  EXPECT_EQ(Take(), Lines{}) << "a copy of an inactive object is inactive";
  copy->SetActive(true);
  // The lines say "src" because the copy took over the label field. Created runs here, although
  // the source's own probe was created before, since the copy has never been active.
  EXPECT_EQ(Take(), (Lines{"src:created", "src:enabled"}));
  fx.Tick();
  EXPECT_EQ(Take(), (Lines{"src:first", "src:frame"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameChildrenDestroyedFirst) {
  GameObject* root = GameObject::Create("R");
  root->AddComponent<Probe>();
  GameObject* kid = GameObject::Create("K", root->transform());
  kid->AddComponent<Probe>();
  fx.Tick();
  Take();
  Ref<GameObject> ref(root);
  Ref<Probe> kidProbe(kid->GetComponent<Probe>());
  // Only marks the object for the end of the frame, so both probes still get their frame callback
  // in the next Tick.
  Destroy(root);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  fx.Tick();
  // Disabled goes parent first and destroyed goes child first, with both objects disabled before
  // either is destroyed.
  EXPECT_EQ(Take(), (Lines{"R:frame", "K:frame", "R:disabled", "K:disabled", "K:destroyed", "R:destroyed"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(kidProbe);
}

TEST_F(LifecycleTest, ObjectsKeptAcrossSceneLoadsSurviveAndOthersAreDestroyed) {
  fx.content().Write("scenes/One.json", R"({"kind":"scene","objects":[{"name":"Gone","components":[{"type":"Probe"}]}]})");
  fx.content().Write("scenes/Two.json", R"({"kind":"scene","objects":[{"name":"New","components":[{"type":"Probe"}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("One"));
  GameObject* keep = GameObject::Create("Keep");
  keep->AddComponent<Probe>();
  // Without this call Keep would go with scene One, where it was created.
  DontDestroyOnLoad(keep);
  fx.Tick();
  Take();
  SceneManager::LoadScene("Two");
  EXPECT_EQ(SceneManager::activeSceneName(), "One") << "loads wait for the end of the frame";
  fx.Tick();
  Lines l = Take();
  // Only the presence of these lines is checked, not the order between unloading the old scene and
  // creating the new one.
  EXPECT_NE(std::find(l.begin(), l.end(), "Gone:destroyed"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "New:created"), l.end());
  EXPECT_EQ(std::find(l.begin(), l.end(), "Keep:destroyed"), l.end());
  EXPECT_EQ(SceneManager::activeSceneName(), "Two");
  EXPECT_TRUE(keep->IsAlive());
}

TEST_F(LifecycleTest, LookupsFollowHierarchyOrderAndRespectInactiveObjects) {
  fx.content().Write("scenes/Test.json", kScene);
  ASSERT_TRUE(fx.world().LoadSceneNow("Test"));
  GameObject* a = fx.world().activeScene()->roots()[0];
  EXPECT_EQ(a->GetComponentsInChildren<Probe>().size(), 3u);  // A, A2, A1
  // Passing true adds the probes of inactive objects, here Off and Under, which makes 3 + 2 = 5.
  EXPECT_EQ(a->GetComponentsInChildren<Probe>(true).size(), 5u);
  Transform* under = a->transform()->Find("Off/Under");
  ASSERT_NE(under, nullptr);
  // The search starts at the object itself, so it finds Under's own probe and not one further up.
  // It needs true because Under is inactive through its parent.
  EXPECT_EQ(under->gameObject()->GetComponentInParent<Probe>(true)->Who(), "Under");
  EXPECT_EQ(FindObjectOfType<Probe>()->Who(), "A");
  // A, A2, A1 and B: the whole scene is searched, without the two inactive probes.
  EXPECT_EQ(fx.world().FindObjectsOfType<Probe>().size(), 4u);
}

TEST_F(LifecycleTest, AComponentDestroyedBeforeItsFirstFrameIsNeverCalled) {
  GameObject* a = GameObject::Create("Gone");
  a->AddComponent<Probe>();
  GameObject* b = GameObject::Create("Stays");
  b->AddComponent<Probe>();
  Take();
  // The probe is queued for its first frame at this point. The next Tick must not call it, so only
  // the lines of "Stays" may follow.
  DestroyImmediate(a);  // still waiting for its first-frame callback
  EXPECT_EQ(Take(), (Lines{"Gone:disabled", "Gone:destroyed"}));
  fx.Tick();
  EXPECT_EQ(Take(), (Lines{"Stays:first", "Stays:frame"}));
}

namespace {
// Searches for a Probe in its created callback and keeps the answer, so a test can read it once
// the load is over.
class Finder : public Component {
  ENGINE_TYPE(Finder)
 public:
  bool inactive = false;
  bool sawLater = false;
  // Lets the scene file set `inactive`. The second case below works only if fields are read before
  // OnCreated runs.
  void Fields(FieldVisitor& f) override { f("inactive", inactive); }
  void OnCreated() override { sawLater = FindObjectOfType<Probe>(inactive) != nullptr; }
};
}  // namespace
ENGINE_REGISTER_COMPONENT(Finder)

// Components look up their collaborators when created, wherever those stand in the file.
TEST_F(LifecycleTest, CreatedCallbacksSeeObjectsLaterInTheSceneFile) {
  // `finder` is placed in the component list of the first object, and `later` is the whole object
  // that follows it in the file.
  struct Case {
    const char* where;
    const char* finder;
    const char* later;
  } cases[] = {
      {"a later root", R"({"type":"Finder"})", R"({"name":"Later","components":[{"type":"Probe"}]})"},
      {"an inactive later root", R"({"type":"Finder","fields":{"inactive":true}})",
       R"({"name":"Later","active":false,"components":[{"type":"Probe"}]})"},
      {"a later template instance", R"({"type":"Finder"})", R"({"template":"templates/Holder"})"},
  };
  fx.content().Write("templates/Holder.json",
                     R"({"kind":"template","root":{"name":"Holder","children":[{"name":"In","components":[{"type":"Probe"}]}]}})");
  for (const Case& c : cases) {
    // Starts from a std::string because two string literals can't be joined with +. The pieces
    // form a scene with "First" and then the later object.
    fx.content().Write("scenes/Order.json", std::string(R"({"kind":"scene","objects":[{"name":"First","components":[)") +
                                                c.finder + "]}," + c.later + "]}");
    // Each pass overwrites the same file and loads it again, replacing the previous scene, so the
    // Finder looked up below belongs to this case.
    ASSERT_TRUE(fx.world().LoadSceneNow("Order")) << c.where;
    EXPECT_TRUE(FindObjectOfType<Finder>()->sawLater) << c.where;
  }
  // The object's own children come later in hierarchy order too.
  fx.content().Write("scenes/Order.json", R"({"kind":"scene","objects":[{"name":"Parent","components":[{"type":"Finder"}],
      "children":[{"name":"Child","components":[{"type":"Probe"}]}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Order"));
  EXPECT_TRUE(FindObjectOfType<Finder>()->sawLater) << "a child";
}
