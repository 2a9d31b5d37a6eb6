#pragma once
// The shop's header and purchase controls: the two tab buttons (the open one grows and
// lights up), the labels naming the tab and the kind of monster the level takes, the
// random-purchase buttons with their prices, and the "added" banner after a purchase.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <engine/ui/fwd.h>
#include <game/levels/LevelTypes.h>

#include <string>

namespace game {

class AddedElement;
class RandomButton;
class Shop;

class ShopView final : public engine::Component {
  ENGINE_TYPE(ShopView)
 public:
  static constexpr const char* Hats = "Hats";
  static constexpr const char* Monsters = "Monsters";
  static constexpr const char* OnlyAir = "Only Air";
  static constexpr const char* OnlyGround = "Only Ground";
  static constexpr float ToggleSpeed = 5.0f;

  bool transitionRunning() const { return static_cast<bool>(_toggleCoroutine); }

  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnHatTabOpened();
  void OnGlormTabOpened(LevelType levelType);
  void OnRandomHatAnimationStarting();
  void OnRandomMonsterAnimationStarting();
  void OnRandomAnimationEnded(const std::string& icon);
  void OnClosed();
  void OnGetButtonPressed();
  void SetAdsButtonInteractable(bool on);
  void ToggleButtonScale(engine::UIImage* open, engine::UIImage* close);
  engine::Routine Toggle(engine::Ref<engine::UIImage> open, engine::Ref<engine::UIImage> close);

  engine::Ref<Shop> _shop;
  engine::Ref<RandomButton> _randomHatButton;
  engine::Ref<RandomButton> _randomMonsterButton;
  engine::Ref<engine::Button> _adsButton;
  engine::Ref<AddedElement> _addedElement;
  engine::Ref<engine::Text> _productType;
  engine::Ref<engine::Text> _glormLevelType;
  engine::Ref<engine::UIImage> _glormTab;
  engine::Ref<engine::UIImage> _hatsTab;
  engine::Vector3 _openScale{1.1f, 1.1f, 1};
  engine::Vector3 _closeScale{0.9f, 0.9f, 1};
  engine::Color _openTab = engine::Color::white();
  engine::Color _closeTab = engine::Color(0.6f, 0.6f, 0.6f);

  engine::RoutineHandle _toggleCoroutine;
};

}  // namespace game
