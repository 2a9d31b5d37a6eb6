#pragma once
// Finds the buttons a player could press now, the way a player sees them: active, switched
// on and interactable (with every canvas group above), not faded out, with the centre of
// their rectangle on screen, and with nothing else on top at that centre, so a tap there
// reaches that very button. Reads the interface only; pressing is the caller's tap.
#include <engine/math/Vector.h>
#include <game/autoplay/ButtonRoles.h>

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

struct ScreenButton {
  engine::Button* button = nullptr;
  Recognised what;
  /// Where to tap: the rectangle's centre in screen pixels from the bottom-left.
  engine::Vector2 centre;
};

class ButtonFinder {
 public:
  explicit ButtonFinder(std::vector<RoleRule> rules = DefaultRoleRules()) : _rules(std::move(rules)) {}

  /// Every button a tap would press now, in hierarchy order.
  std::vector<ScreenButton> Find() const;
  /// Whether a tap at the centre of `button` presses it; `centre` receives the point.
  static bool Pressable(const engine::Button& button, engine::Vector2* centre = nullptr);
  /// The product of the canvas group alphas at and above `button` (nested groups multiply).
  static float GroupAlpha(const engine::Button& button);
  /// The object a pointer going down at `at` reaches (null over nothing that takes it).
  static engine::GameObject* DownTarget(engine::Vector2 at);
  /// Screen points to look at in turn: `first` (fractions of the screen), then a coarse
  /// grid over the whole screen.
  static std::vector<engine::Vector2> LookPoints(engine::Vector2 first);
  /// The screen the player looks at, for messages: the panel (the object right under its
  /// canvas, or the nearest menu) holding what is drawn topmost at the screen's centre.
  static std::string ScreenName();

 private:
  std::vector<RoleRule> _rules;
};

}  // namespace game
