/*
 * Finds out what a button does from the game components around it. Recognise tries the rules in
 * order, and for each one Match climbs from the button to the root of its hierarchy, looking for a
 * component of the rule's type that is tied to the button in the way the rule asks. The first rule
 * that fits gives the role and the component that matched, so the order of the rules settles which
 * one wins.
 */
#include <game/autoplay/ButtonRoles.h>

#include "FieldPeek.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/Button.h>

namespace game {
namespace {

// Compares the registered name exactly; a component without type info fits no rule.
bool IsType(const engine::Component* c, const std::string& type) {
  const engine::TypeInfo* info = c->typeInfo();
  return info && info->name == type;
}

/// The object a reference field points at (a component stands for its object).
engine::GameObject* ObjectOf(engine::Object* o) {
  if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject();
  return nullptr;
}

// The object itself counts as below itself.
bool AtOrBelow(const engine::GameObject* go, const engine::GameObject* top) {
  for (const engine::Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject() == top) return true;
  return false;
}

// Returns the nearest fitting component, since the climb begins at the button's own object. The
// rule's name is checked against that object alone, and an empty name accepts them all.
engine::Component* Match(const engine::Button& button, const RoleRule& rule) {
  engine::GameObject* own = button.gameObject();
  if (!rule.name.empty() && own->name() != rule.name) return nullptr;
  for (engine::Transform* t = own->transform(); t; t = t->parent()) {
    engine::GameObject* go = t->gameObject();
    for (size_t i = 0; i < go->componentCount(); ++i) {
      engine::Component* c = go->componentAt(i);
      if (!IsType(c, rule.type)) continue;
      switch (rule.where) {
        case RoleRule::Where::OnButton:
          if (go == own) return c;
          break;
        case RoleRule::Where::Above: return c;
        case RoleRule::Where::Field: {
          // The field may name the button, its object, an object holding it (a view whose
          // button sits on a child) or a part of it (the look drawn on its child).
          engine::GameObject* named = ObjectOf(autoplay_detail::PeekRef(c, rule.field.c_str()));
          // An unset or missing field gives null, and the search goes on to the next component of
          // that type.
          if (named && (AtOrBelow(own, named) || AtOrBelow(named, own))) return c;
          break;
        }
      }
    }
    // Objects further up can't satisfy OnButton, so the climb ends after the first round.
    if (rule.where == RoleRule::Where::OnButton) break;
  }
  return nullptr;
}

}  // namespace

// The return after the switch serves values outside the enum.
const char* RoleName(ButtonRole role) {
  switch (role) {
    case ButtonRole::Unknown: return "button";
    case ButtonRole::NextLevel: return "next level";
    case ButtonRole::Double: return "double";
    case ButtonRole::Upgrade: return "upgrade";
    case ButtonRole::Revive: return "revive";
    case ButtonRole::TryAgain: return "try again";
    case ButtonRole::CloseAd: return "close ad";
    case ButtonRole::GetWithVideo: return "get with a video";
    case ButtonRole::GoOn: return "go on";
    case ButtonRole::Ignore: return "ignored";
  }
  return "button";
}

const std::vector<RoleRule>& DefaultRoleRules() {
  using W = RoleRule::Where;
  // Narrow rules stand before wide ones: under a TestAdOverlay a button named Close becomes
  // CloseAd, and the next rule ignores the other buttons there. Swapped, the ad's close button
  // would be ignored too. The list is built at the first call and lives on, so the returned
  // reference stays valid.
  static const std::vector<RoleRule> rules = {
      {"TestAdOverlay", W::Above, "", "Close", ButtonRole::CloseAd},
      {"TestAdOverlay", W::Above, "", "", ButtonRole::Ignore},
      {"LoseMenu", W::Field, "_reviveButton", "", ButtonRole::Revive},
      {"LoseMenu", W::Field, "_againButton", "", ButtonRole::TryAgain},
      {"WinMenuView", W::Field, "_multiplyButton", "", ButtonRole::Double},
      {"WinMenuView", W::Field, "_nextLevelButton", "", ButtonRole::NextLevel},
      {"NextLevelButton", W::Field, "_nextLevelButton", "", ButtonRole::NextLevel},
      {"NextLevelButton", W::OnButton, "", "", ButtonRole::NextLevel},
      {"UpgradeButtonView", W::Field, "_button", "", ButtonRole::Upgrade},
      {"UpgradeButtonView", W::OnButton, "", "", ButtonRole::Upgrade},
      {"NewGlormMenu", W::Field, "_getButton", "", ButtonRole::GetWithVideo},
      {"NewGlormMenu", W::Field, "_skipButton", "", ButtonRole::GoOn},
      {"NewGlormProgress", W::Field, "_nextButton", "", ButtonRole::GoOn},
      {"MoneyForAds", W::OnButton, "", "", ButtonRole::Ignore},
  };
  return rules;
}

Recognised Recognise(const engine::Button& button, const std::vector<RoleRule>& rules) {
  for (const RoleRule& rule : rules)
    if (engine::Component* owner = Match(button, rule)) return {rule.role, owner};
  return {};
}

}  // namespace game

namespace game {

const std::vector<std::string>& StartAreaTypes() {
  static const std::vector<std::string> types = {"StartMenu", "PressTrigger"};
  return types;
}

}  // namespace game
