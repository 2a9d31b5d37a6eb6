#pragma once
// What the win menu shows and when: the panel with its text and pay-out, then the
// multiply offer on even levels (with the next-level countdown beside it) or, on odd
// levels, the next-level button a moment later; the buttons follow the video's course.
#include <engine/core/Component.h>
#include <engine/core/Routine.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

#include <functional>

namespace engine {
class Animator;
}

namespace game {

class IAdButtonLook;
class LevelInitializer;
class NextLevelButton;
class WinMenu;

class WinMenuView final : public engine::Component {
  ENGINE_TYPE(WinMenuView)

 public:
  static constexpr int MinLevelForMultiplyButton = 2;
  /// Odd levels: seconds from the menu to the next-level button.
  static constexpr float NextButtonDelay = 1.5f;
  static constexpr const char* Click = "Click";
  static constexpr const char* Defult = "Defult";

  /// Even level numbers offer to double the pay-out.
  bool CanShowMultiplyButton() const;
  void DoAfter(float duration, std::function<void()> action);

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnShowed();
  void OnWinTextHided();
  void OnRewardedStarted();
  void OnRewardedEnded();
  void OnRewardedCancelled();
  void OnRewardedFailed();
  void SetMultiplyTrigger(const char* trigger);
  void SetButtonsInteractable(bool on);
  engine::Routine After(float duration, std::function<void()> action);

  engine::Ref<WinMenu> _winMenu;
  engine::Ref<engine::GameObject> _winMenuPanel;
  engine::Ref<engine::GameObject> _addedMoney;
  engine::Ref<engine::Text> _winText;
  engine::Ref<engine::Button> _multiplyButton;
  /// The multiply button's look with and without a video; may be absent.
  engine::Ref<IAdButtonLook> _multiplyButtonAd;
  engine::Ref<NextLevelButton> _nextLevelButton;
  float _pauseBeforeShowMultiplyButton = 1.0f;
  int _timeBeforeShowNextButton = 3;

  engine::Ref<LevelInitializer> _levelInitializer;
  engine::Ref<engine::Animator> _multiplyAnimator;
};

}  // namespace game
