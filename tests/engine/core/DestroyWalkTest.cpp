// What a callback may do to the objects the world is walking: while an object is being
// destroyed (its disabled and destroyed callbacks) and while ForEachComponent visits the
// scenes. Every row is either safe as it stands or refused with a message that names the
// object; none may reach freed memory (run these under the asan preset).
#include "Probe.h"
#include "testkit/WorldFixture.h"

#include <engine/core/Routine.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/platform/Assert.h>
#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using coretest::Calls;
using coretest::Probe;

namespace walktest {

/// Runs a test's action from its disabled or destroyed callback.
class Meddler : public Component {
  ENGINE_TYPE(Meddler)
 public:
  // An empty function means the callback does nothing. A test fills at most one of the two, just
  // before it starts the destruction.
  std::function<void()> onDisabled, onDestroyed;
  void OnDisabled() override {
    // The member is emptied before the call, so an action that leads back into this callback can't
    // run twice. The local `f` keeps the callable alive until it returns.
    if (auto f = std::exchange(onDisabled, nullptr)) f();
  }
  void OnDestroyed() override {
    if (auto f = std::exchange(onDestroyed, nullptr)) f();
  }
};

}  // namespace walktest

ENGINE_REGISTER_COMPONENT(walktest::Meddler)

namespace {

using walktest::Meddler;
using Lines = std::vector<std::string>;

// One world per row.
struct Walk {
  // Comes first because the constructor body creates objects in its world. Members are destroyed
  // in reverse order, so `handler` goes before the `asserts` vector its lambda writes to, and the
  // world goes last.
  testkit::WorldFixture fx;
  std::vector<std::string> asserts;
  ScopedAssertHandler handler{[this](const AssertFailure& f) { asserts.emplace_back(f.message); }};

  // P > R > K, and U beside P. R holds a probe, the meddler and a second probe "R3", so the
  // meddler acts between the callbacks of its own object's components.
  GameObject *p = nullptr, *r = nullptr, *k = nullptr, *u = nullptr;
  // These are raw pointers, so once R has been destroyed `r`, `k`, `m`, `rProbe` and `r3` must not
  // be used. Tests that ask whether an object is gone take a Ref beforehand.
  Meddler* m = nullptr;
  Probe *rProbe = nullptr, *r3 = nullptr;
  GameObject* made = nullptr;  // by a row's action

  // The order of AddComponent matters: callbacks run in that order, which puts the meddler's
  // action between the lines of R and R3.
  Walk() {
    Calls().clear();
    p = GameObject::Create("P");
    p->AddComponent<Probe>();
    r = GameObject::Create("R", p->transform());
    rProbe = r->AddComponent<Probe>();
    m = r->AddComponent<Meddler>();
    r3 = r->AddComponent<Probe>();
    // Without its own label this probe would log under the object's name and couldn't be told from
    // the first one on R.
    r3->label = "R3";
    k = GameObject::Create("K", r->transform());
    k->AddComponent<Probe>();
    u = GameObject::Create("U");
    u->AddComponent<Probe>();
    // Uses up the first-frame callbacks, so a later Tick logs only lines such as "P:frame". The
    // clear after it drops the lines of the setup.
    fx.Tick();
    Calls().clear();
  }
  // Empties the log as it returns it, so successive calls split the log into phases: first the
  // destruction, then the frame after it.
  Lines Take() { return std::exchange(Calls(), {}); }
  // A failed ASSERT_NE leaves only this helper, which is enough to keep the null pointer from
  // being used below.
  void ExpectAtTheRoot(GameObject* go, std::string_view name) {
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(Root(name), go);
    EXPECT_EQ(go->transform()->parent(), nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
  }
  // Looks at roots only and returns the first match, or null. A null for "K" therefore also shows
  // that K was not moved out to the root.
  GameObject* Root(std::string_view name) {
    for (GameObject* g : fx.world().activeScene()->roots())
      if (g->name() == name) return g;
    return nullptr;
  }
};

// Disabling goes parent first, destroying goes children first, and within one object components
// keep their order. The meddler logs nothing itself, so lines caused by its action belong right
// after "R:disabled" or "R:destroyed".
const Lines kDestroyR = {"R:disabled", "R3:disabled", "K:disabled", "K:destroyed", "R:destroyed", "R3:destroyed"};

// Returns a copy of `l` with `extra` placed behind the first `after`. With(kDestroyR,
// "R:disabled", {"P:disabled"}) starts R:disabled, P:disabled, R3:disabled. If `after` is absent
// the lines go at the end, so the iterator never steps past it.
Lines With(Lines l, const std::string& after, Lines extra) {
  auto at = std::find(l.begin(), l.end(), after);
  l.insert(at == l.end() ? at : at + 1, extra.begin(), extra.end());
  return l;
}

}  // namespace

// Each row hangs its action on one of the meddler's callbacks, destroys R at once, then compares
// the log, the assert messages and the state after a frame.
TEST(DestroyWalk, TableOfChangesFromTheCallbacksOfAnObjectBeingDestroyed) {
  enum When { Disabled, Destroyed };
  struct Row {
    const char* what;
    When when;
    std::function<void(Walk&)> act;
    Lines calls;             // during DestroyImmediate(R)
    const char* refusal;     // a text the one assert message holds, or null for none
    // When null, no frame is run before the object count is compared with the one taken before the
    // destruction.
    std::function<void(Walk&)> check;  // afterwards, once a frame has run
  };
  const Row rows[] = {
      {"adding a component: refused, it never comes alive and goes with the object", Destroyed,
       [](Walk& t) { t.r->AddComponent<Probe>()->label = "late"; }, kDestroyR, "'P/R' is being destroyed",
       nullptr},
      {"adding one while disabled and enabling it: never created", Disabled,
       [](Walk& t) {
         // The refused call still returns a component that can be used. Switching it off and on
         // must neither log a "late" line nor raise a second assert.
         Probe* late = t.r->AddComponent<Probe>();
         late->label = "late";
         late->SetEnabled(false);
         late->SetEnabled(true);
       },
       kDestroyR, "'P/R' is being destroyed", nullptr},
      {"destroying a sibling component at once: refused, it goes with its object", Destroyed,
       [](Walk& t) { DestroyImmediate(t.r3); }, kDestroyR, "'P/R' is being destroyed", nullptr},
      {"the same while disabled", Disabled, [](Walk& t) { DestroyImmediate(t.r3); }, kDestroyR,
       "'P/R' is being destroyed", nullptr},
      {"destroying the object itself again: nothing more happens", Destroyed, [](Walk& t) { DestroyImmediate(t.r); },
       kDestroyR, nullptr, nullptr},
      {"destroying a child that goes anyway: nothing more happens", Disabled,
       [](Walk& t) { DestroyImmediate(t.k); }, kDestroyR, nullptr, nullptr},
      {"destroying the parent at once: refused, destroyed at the end of the frame", Destroyed,
       [](Walk& t) { DestroyImmediate(t.p); }, kDestroyR, "use Destroy() (deferred) instead",
       [](Walk& t) {
         // The refused destroy has turned into a deferred one: P still gets its frame and is
         // destroyed after it. R and K are already gone, so they add no lines.
         EXPECT_EQ(t.Root("P"), nullptr);
         EXPECT_EQ(t.Take(), (Lines{"P:frame", "U:frame", "P:disabled", "P:destroyed"}));
       }},
      {"deactivating and reactivating itself: no callback twice", Disabled,
       [](Walk& t) {
         // R's first probe has already been disabled here and R3 has not. The expected log has no
         // "enabled" line and holds "R3:disabled" just once.
         t.r->SetActive(false);
         t.r->SetActive(true);
       },
       kDestroyR, nullptr, nullptr},
      {"deactivating the parent: the parent is disabled, the rest as usual", Disabled,
       [](Walk& t) { t.p->SetActive(false); }, With(kDestroyR, "R:disabled", {"P:disabled"}), nullptr, nullptr},
      {"a copy of the dying object at the root: allowed, it lives", Destroyed, [](Walk& t) { Instantiate(t.r); },
       With(kDestroyR, "R:destroyed",
            {"R(Clone):created", "R3:created", "R(Clone):enabled", "R3:enabled", "K:created", "K:enabled"}),
       nullptr, [](Walk& t) { EXPECT_NE(t.Root("R(Clone)"), nullptr); }},
      {"a copy under the dying object: refused, made at the scene's root", Destroyed,
       [](Walk& t) { t.made = Instantiate(t.u, t.r->transform()); },
       With(kDestroyR, "R:destroyed", {"U(Clone):created", "U(Clone):enabled"}), "'P/R' is being destroyed",
       [](Walk& t) { t.ExpectAtTheRoot(t.made, "U(Clone)"); }},
      {"a new object under the dying object: refused, made at the scene's root", Disabled,
       [](Walk& t) {
         // Since the object ends up at the root and not under R, its probe is created and enabled
         // at once, in the middle of R's destruction.
         t.made = GameObject::Create("New", t.r->transform());
         t.made->AddComponent<Probe>();
       },
       With(kDestroyR, "R:disabled", {"New:created", "New:enabled"}), "'P/R' is being destroyed",
       [](Walk& t) { t.ExpectAtTheRoot(t.made, "New"); }},
      {"moving its child out: refused, the child goes with it", Disabled,
       [](Walk& t) { t.k->transform()->SetParent(nullptr); }, kDestroyR, "'P/R/K' is being destroyed",
       [](Walk& t) { EXPECT_EQ(t.Root("K"), nullptr); }},
      {"putting an outside object under it: refused, the object stays where it was", Destroyed,
       [](Walk& t) { t.u->transform()->SetParent(t.r->transform()); }, kDestroyR, "'P/R' is being destroyed",
       [](Walk& t) { t.ExpectAtTheRoot(t.u, "U"); }},
      {"loading a scene at once: refused, loaded at the end of the frame", Destroyed,
       [](Walk& t) { EXPECT_FALSE(t.fx.world().LoadSceneNow("Other")); }, kDestroyR, "use LoadScene() (deferred)",
       [](Walk&) { EXPECT_EQ(SceneManager::activeSceneName(), "Other"); }},
      {"a routine on a component already disabled: not started", Disabled,
       [](Walk& t) {
         // The probe is passed as a parameter because a coroutine copies its parameters into its
         // frame. A capture would live in the temporary lambda, which is gone after this
         // statement.
         t.rProbe->StartRoutine([](Probe* probe) -> Routine {
           for (;;) {
             co_await NextFrame();
             probe->Ping();
           }
         }(t.rProbe));
       },
       kDestroyR, nullptr, [](Walk& t) { EXPECT_EQ(t.Take(), (Lines{"P:frame", "U:frame"})); }},
  };
  // A fresh Walk per row keeps one row's leftovers out of the next.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Walk t;
    t.fx.content().Write("scenes/Other.json", R"({"kind": "scene", "objects": []})");
    (row.when == Disabled ? t.m->onDisabled : t.m->onDestroyed) = [&] { row.act(t); };
    const size_t before = t.fx.world().objectCount();
    // Taken before the destruction, because `t.r` and `t.k` can't be asked afterwards.
    Ref<GameObject> rRef(t.r), kRef(t.k);
    DestroyImmediate(t.r);
    // Must be read before any Tick, or frame lines would mix with those of the destruction.
    EXPECT_EQ(t.Take(), row.calls);
    EXPECT_FALSE(rRef);
    EXPECT_FALSE(kRef);
    if (row.refusal) {
      // Exactly one message: a refusal that is reported twice fails too. The check for empty below
      // guards the index, since EXPECT_EQ doesn't stop the test.
      EXPECT_EQ(t.asserts.size(), 1u);
      if (!t.asserts.empty()) {
        EXPECT_NE(t.asserts[0].find(row.refusal), std::string::npos) << t.asserts[0];
      }
    } else {
      EXPECT_EQ(t.asserts, Lines{});
    }
    if (row.check) {
      // Deferred destroys and scene loads happen at the end of a frame, so the checks need one to
      // have run.
      t.fx.Tick();
      row.check(t);
    } else {
      EXPECT_LE(t.fx.world().objectCount(), before);
    }
    t.fx.Tick();  // whatever was left must still be a sound world
  }
}

// Here only the meddler is destroyed, not R, so the call on R from its callback would take away
// the object whose component is still being removed. It is put off to the end of the frame.
TEST(DestroyWalk, AComponentWhoseDestroyedCallbackDestroysItsObjectAtOnce) {
  Walk t;
  t.m->onDestroyed = [&t] { DestroyImmediate(t.r); };
  Ref<GameObject> rRef(t.r);
  DestroyImmediate(t.m);
  ASSERT_EQ(t.asserts.size(), 1u);
  EXPECT_NE(t.asserts[0].find("use Destroy() (deferred) instead"), std::string::npos) << t.asserts[0];
  EXPECT_TRUE(rRef) << "refused now";
  t.fx.Tick();
  EXPECT_FALSE(rRef) << "destroyed at the end of the frame";
  Lines l = t.Take();
  // R was asked to go while its component was being destroyed, and its remaining probes must still
  // get their destroyed callback a single time.
  EXPECT_EQ(std::count(l.begin(), l.end(), "R:destroyed"), 1);
}

// The meddler sits under P, a root before U, so U vanishes while the unload still has it ahead.
// This is allowed without an assert, and the unload must not destroy U a second time.
TEST(DestroyWalk, UnloadingASceneWhoseDestroyedCallbackDestroysALaterRootAtOnce) {
  Walk t;
  t.fx.content().Write("scenes/Other.json", R"({"kind": "scene", "objects": [{"name": "O"}]})");
  t.m->onDestroyed = [&t] { DestroyImmediate(t.u); };
  ASSERT_TRUE(t.fx.world().LoadSceneNow("Other"));
  Lines l = t.Take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "U:destroyed"), 1);
  EXPECT_EQ(t.asserts, Lines{});
  ASSERT_EQ(t.fx.world().activeScene()->roots().size(), 1u);
  EXPECT_EQ(t.fx.world().activeScene()->roots()[0]->name(), "O");
}

TEST(DestroyWalk, TableOfChangesWhileForEachComponentWalks) {
  struct Row {
    const char* what;
    std::function<void(Walk&, Component*)> act;  // on the first component visited
    Lines visited;
    const char* refusal;
  };
  const Row rows[] = {
      {"adding a component to the object visited: it is not visited", [](Walk&, Component* c) {
         // The new probe would show up as "late" in the visited list if the walk picked it up.
         c->gameObject()->AddComponent<Probe>()->label = "late";
       },
       {"P", "R", "R3", "K", "U"}, nullptr},
      {"destroying the object visited at once: refused, still visited, gone at the end of the frame",
       [](Walk&, Component* c) { DestroyImmediate(c->gameObject()); }, {"P", "R", "R3", "K", "U"},
       "use Destroy() (deferred) instead"},
      {"destroying a component of the object visited at once: refused the same way",
       [](Walk&, Component* c) { DestroyImmediate(c->GetComponent<Probe>()); }, {"P", "R", "R3", "K", "U"},
       "use Destroy() (deferred) instead"},
      {"deactivating a later object: it is skipped", [](Walk& t, Component*) { t.r->SetActive(false); },
       {"P", "U"}, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Walk t;
    Lines visited;
    bool first = true;
    t.fx.world().ForEachComponent([&](Component* c) {
      // Only probes are recorded, so the meddler and other components are visited without leaving
      // a line.
      if (auto* probe = dynamic_cast<Probe*>(c)) visited.push_back(probe->Who());
      // Runs the action a single time, after the component has been recorded. In the deactivating
      // row that is before the walk reaches R, so R, R3 and K, which lies under R, all drop out.
      if (std::exchange(first, false)) row.act(t, c);
    });
    EXPECT_EQ(visited, row.visited);
    if (row.refusal) {
      EXPECT_EQ(t.asserts.size(), 1u);
      if (!t.asserts.empty()) {
        EXPECT_NE(t.asserts[0].find(row.refusal), std::string::npos) << t.asserts[0];
      }
      // Both refused rows act on P or on its probe, so this one reference covers them.
      Ref<Probe> pProbe(t.p->GetComponent<Probe>());
      t.fx.Tick();
      EXPECT_FALSE(pProbe) << "the refused destroy is done at the end of the frame";
    } else {
      EXPECT_EQ(t.asserts, Lines{});
    }
    t.fx.Tick();
  }
}
