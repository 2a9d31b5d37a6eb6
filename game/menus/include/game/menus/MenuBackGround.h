#pragma once
// Dims the screen behind a menu: the image on this object turns 0.6 opaque when the menu
// opens and clear when it closes (its colour otherwise unchanged).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

namespace game {

class BaseMenu;

class MenuBackGround final : public engine::Component {
  ENGINE_TYPE(MenuBackGround)

 public:
  static constexpr float OpenPanelColorA = 0.6f;
  static constexpr float ClosePanelColorA = 0.0f;

  void Toggle();

  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::Ref<BaseMenu> _menu;
  engine::Ref<engine::UIImage> _background;
};

}  // namespace game
