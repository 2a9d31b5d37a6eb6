#pragma once
// What a button on screen is for, told by the game component that owns it: the component
// on the button's own object, one above it, or one whose reference field names the button.
// The table is plain data so a new screen needs one line, not new code.
#include <string>
#include <vector>

namespace engine {
class Button;
class Component;
}  // namespace engine

namespace game {

/// GetWithVideo: the unlock menu's get button (a new monster for a video). GoOn: a screen's
/// way on that is not the next level (the unlock progress's next, the unlock menu's skip).
/// Ignore: never pressed (an ad's own surface, whose tap is a click on the ad; coins for a
/// video).
enum class ButtonRole { Unknown, NextLevel, Double, Upgrade, Revive, TryAgain, CloseAd, GetWithVideo, GoOn, Ignore };

const char* RoleName(ButtonRole role);

struct RoleRule {
  enum class Where {
    OnButton,  ///< a component of `type` on the button's own object
    Above,     ///< a component of `type` on the button's object or any object above it
    Field,     ///< a component of `type` at or above the button whose `field` refers to it
               ///< (to its object, an object above it or one of its parts)
  };
  std::string type;
  Where where = Where::OnButton;
  std::string field;
  /// When set, the button's object must have this name.
  std::string name;
  ButtonRole role = ButtonRole::Unknown;
};

/// The game's screens: the win and lose menus, the next-level and upgrade buttons, the
/// monster unlock's panels and the test ads' close button (the rest of an ad is never
/// pressed). Earlier rules win.
const std::vector<RoleRule>& DefaultRoleRules();

struct Recognised {
  ButtonRole role = ButtonRole::Unknown;
  /// The component the rule matched (e.g. the upgrade button's view); null for Unknown.
  engine::Component* owner = nullptr;
};

/// The first rule of `rules` that matches `button`.
Recognised Recognise(const engine::Button& button, const std::vector<RoleRule>& rules);

}  // namespace game

namespace game {

/// Types of the start menu's area: a finger going down on it starts the level.
const std::vector<std::string>& StartAreaTypes();

}  // namespace game
