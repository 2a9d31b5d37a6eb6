// The button finder sees what a player sees: only buttons a tap at their centre would press.
#include <engine/core/World.h>
#include <engine/ui/CanvasGroup.h>
#include <game/autoplay/ButtonFinder.h>
#include <gtest/gtest.h>

#include <functional>

#include "ScreenKit.h"
#include "testkit/WorldFixture.h"

using namespace screenkit;

namespace {

// Stand-ins for the game's menu components: only their type names and fields matter.
class ProbeMenu final : public engine::Component {
  // The rules below find this component by the type name given here as a string, so renaming the
  // class means changing the rules too.
  ENGINE_TYPE(ProbeMenu)
 public:
  // A rule that looks in a field compares its field name with the strings given here, not with the
  // C++ members, so both strings must match the rules.
  void Fields(engine::FieldVisitor& f) override { f("_goOn", _goOn)("_look", _look); }
  engine::Ref<engine::Button> _goOn;
  engine::Ref<engine::Component> _look;
};
class ProbeView final : public engine::Component {
  ENGINE_TYPE(ProbeView)
};

}  // namespace

ENGINE_REGISTER_COMPONENT(ProbeMenu)
ENGINE_REGISTER_COMPONENT(ProbeView)

namespace {

// The order of the members matters, as they are built from the top down: the screen gets its size
// first, then the world comes up, and only then is the canvas created in it. They are torn down in
// reverse, so the old screen size comes back last.
struct FinderFixture : ::testing::Test {
  ScreenScope screen;
  testkit::WorldFixture fx;
  engine::Transform* canvas = MakeCanvas();
};

// Every case starts from the same pressable button and changes one thing about it or its
// surroundings, so a wrong answer points at that one condition. Pressable and Find must agree on
// each.
TEST_F(FinderFixture, OnlyAButtonATapAtItsCentreWouldPressIsFound) {
  struct Case {
    const char* what;
    std::function<void(engine::Button*)> change;
    bool found;
  };
  const Case cases[] = {
      {"visible", [](engine::Button*) {}, true},
      {"inactive", [](engine::Button* b) { b->gameObject()->SetActive(false); }, false},
      {"its parent inactive",
       [](engine::Button* b) { b->transform()->parent()->gameObject()->SetActive(false); }, false},
      {"switched off", [](engine::Button* b) { b->SetEnabled(false); }, false},
      {"not interactable", [](engine::Button* b) { b->SetInteractable(false); }, false},
      {"a group above not interactable",
       [](engine::Button* b) { b->transform()->parent()->gameObject()->AddComponent<engine::CanvasGroup>()->SetInteractable(false); },
       false},
      {"a group above at alpha 0",
       [](engine::Button* b) { b->transform()->parent()->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0); },
       false},
      {"nested groups at half alpha each",
       [](engine::Button* b) {
         // The two alphas multiply to 0.5 × 0.5 = 0.25. That is faint but above 0, so the button
         // still counts as seen.
         b->transform()->parent()->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
         b->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
       },
       true},
      {"covered by a panel drawn later",
       [](engine::Button* b) { MakeImage("Cover", b->transform()->parent()->parent(), 0, 0, 720, 1280); }, false},
      {"under a panel that lets pointers through",
       [](engine::Button* b) {
         // The same full-screen panel as in the case before, created after the button's panel and
         // so drawn over it; only the raycast flag differs, which shows that what counts is where
         // a pointer lands, not what is painted on top.
         MakeImage("Glass", b->transform()->parent()->parent(), 0, 0, 720, 1280)->SetRaycastTarget(false);
       },
       true},
      {"its centre off the right edge",
       [](engine::Button* b) { b->rectTransform()->SetAnchoredPosition({650, 600}); }, false},
      {"half off screen, its centre on it",
       [](engine::Button* b) { b->rectTransform()->SetAnchoredPosition({-90, 600}); }, true},
  };
  for (const Case& c : cases) {
    engine::Transform* panel = MakeBox("Panel", canvas, 0, 0, 720, 1280)->transform();
    // The button is 200x100 by default, so its centre lies at 260 + 100 = 360 and 600 + 50 = 650.
    // Moved to x = 650 the centre is at 750, past the 720 edge; moved to x = -90 it is at 10,
    // still on the screen though part of the button is not.
    engine::Button* b = MakeButton("Go", panel, 260, 600);
    c.change(b);
    engine::Vector2 centre;
    EXPECT_EQ(game::ButtonFinder::Pressable(*b, &centre), c.found) << c.what;
    if (c.found && std::string(c.what) == "visible") {
      EXPECT_EQ(centre, (engine::Vector2{360, 650}));
    }
    // The case's button is the only one in the world, so the size of the list alone tells whether
    // it was found.
    const auto found = game::ButtonFinder().Find();
    EXPECT_EQ(found.size(), c.found ? 1u : 0u) << c.what;
    engine::DestroyImmediate(panel->gameObject());
    // The cover panels hang on the canvas, beside the button's panel, so destroying that panel
    // leaves them behind for the next case. The loop has no step of its own: it ends because
    // DestroyImmediate takes the child away at once and the count drops.
    for (engine::Transform* t = canvas; t->childCount() > 0;) engine::DestroyImmediate(t->GetChild(0)->gameObject());
  }
}

TEST_F(FinderFixture, AButtonIsKnownByTheComponentThatOwnsIt) {
  using W = game::RoleRule::Where;
  // The kinds of rule tried here: a field of a component that refers to the button, a component
  // somewhere above a button of a given name, and a component on the button's own object.
  const std::vector<game::RoleRule> rules = {
      {"ProbeMenu", W::Field, "_goOn", "", game::ButtonRole::NextLevel},
      {"ProbeMenu", W::Field, "_look", "", game::ButtonRole::Revive},
      {"ProbeMenu", W::Above, "", "Close", game::ButtonRole::CloseAd},
      {"ProbeView", W::OnButton, "", "", game::ButtonRole::Upgrade},
  };
  engine::Transform* menu = MakeBox("Menu", canvas, 0, 0, 720, 1280)->transform();
  auto* probe = menu->gameObject()->AddComponent<ProbeMenu>();
  // The field names the button's holder; the button itself sits on a child of it.
  engine::Transform* holder = MakeBox("Holder", menu, 0, 0, 720, 300)->transform();
  // This button is never named by a field itself; it gets its role because it sits below the
  // holder that _goOn points to.
  engine::Button* goOn = MakeButton("Button", holder, 10, 10);
  probe->_goOn = holder->gameObject()->AddComponent<engine::Button>();  // a second button, the named one
  engine::Button* close = MakeButton("Close", menu, 500, 1100);
  engine::Button* other = MakeButton("Other", menu, 10, 900);
  // A field naming a part of a button (its look, on a child) names the button.
  engine::Button* revive = MakeButton("Revive", menu, 300, 700);
  auto* look = MakeBox("Look", revive->transform(), 0, 0, 10, 10)->gameObject()->AddComponent<ProbeView>();
  // A second ProbeMenu on the same object, and only this one has _look set. The revive button is
  // recognised only if the search goes on past the first component of the type.
  auto* second = menu->gameObject()->AddComponent<ProbeMenu>();
  second->_look = look;
  // It sits on the canvas, outside the menu, so no ProbeMenu above it can take part and only the
  // ProbeView on it gives the role.
  engine::Button* upgrade = MakeButton("Upgrade", canvas, 300, 400);
  upgrade->gameObject()->AddComponent<ProbeView>();
  auto roleOf = [&](engine::Button* b) { return game::Recognise(*b, rules).role; };
  EXPECT_EQ(roleOf(goOn), game::ButtonRole::NextLevel);
  EXPECT_EQ(roleOf(probe->_goOn.get()), game::ButtonRole::NextLevel);
  EXPECT_EQ(roleOf(close), game::ButtonRole::CloseAd);
  // It has the same ProbeMenu above it as the close button, but its name differs and no field
  // points to it, so the component alone is not enough.
  EXPECT_EQ(roleOf(other), game::ButtonRole::Unknown);
  EXPECT_EQ(roleOf(revive), game::ButtonRole::Revive);
  EXPECT_EQ(roleOf(upgrade), game::ButtonRole::Upgrade);
  // The owner is the component that matched the rule, here the one on the button itself.
  EXPECT_EQ(game::Recognise(*upgrade, rules).owner, upgrade->gameObject()->GetComponent<ProbeView>());
}

}  // namespace
