#pragma once
// The menu that offers the monster earned by wins: a get button (for a video, or free)
// and, after a delay, a skip button. It leaves through its animator's "Hide" state,
// whose last event deactivates it (DisablePanel).
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

#include <string>

namespace engine {
class Animator;
}

namespace game {

class NewGlormMenu final : public engine::Component {
  ENGINE_TYPE(NewGlormMenu)
 public:
  static constexpr const char* HideAnimation = "Hide";

  /// The get button was pressed.
  engine::Event<NewGlormMenu> Gotten;
  /// The skip button was pressed.
  engine::Event<NewGlormMenu> AnywayGotten;

  /// The menu's icon (a sprite's content path).
  void Render(const std::string& sprite);
  /// Activates the menu.
  void Show();
  /// Plays the leaving animation; without an animator the menu goes at once.
  void Hide();
  /// Deactivates the menu (the end of the leaving animation).
  void DisablePanel();
  void EnableGetButton();
  /// The skip button appears after `seconds` of game time.
  void StartTimerForEnableSkipButton(float seconds);
  float timeBeforeShowSkipButton() const { return _timeBeforeShowSkipButton; }

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnGetButtonClick() { Gotten.Raise(); }
  void OnSkipButtonClick() { AnywayGotten.Raise(); }
  engine::Routine EnableSkipButton(float seconds);

  engine::Ref<engine::UIImage> _icon;
  engine::Ref<engine::Button> _skipButton;
  engine::Ref<engine::Button> _getButton;
  float _timeBeforeShowSkipButton = 3.0f;
  engine::Ref<engine::Animator> _animator;
};

}  // namespace game
