/*
 * Switches a background image between its closed and open alpha whenever the menu reports opening
 * or closing.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/ui/UIImage.h>
#include <game/menus/BaseMenu.h>
#include <game/menus/MenuBackGround.h>

using game::MenuBackGround;

namespace game {

void MenuBackGround::Fields(engine::FieldVisitor& f) { f("_menu", _menu); }

void MenuBackGround::OnEnabled() {
  if (BaseMenu* menu = _menu.get()) {
    menu->OpeningPanel.Subscribe(this, &MenuBackGround::Toggle);
    menu->ClosedPanel.Subscribe(this, &MenuBackGround::Toggle);
  }
  _background = GetComponent<engine::UIImage>();
  // Starting from the closed value gives Toggle a known state, so the first event, an opening,
  // shows the background.
  if (engine::UIImage* image = _background.get()) image->SetAlpha(ClosePanelColorA);
}

void MenuBackGround::OnDisabled() {
  if (BaseMenu* menu = _menu.get()) {
    menu->OpeningPanel.Unsubscribe(this, &MenuBackGround::Toggle);
    menu->ClosedPanel.Unsubscribe(this, &MenuBackGround::Toggle);
  }
}

void MenuBackGround::Toggle() {
  engine::UIImage* image = _background.get();
  if (!image) return;
  // The present alpha is the only record of the state, so openings and closings have to alternate.
  // The exact comparison relies on alpha() returning the very constant that was set.
  image->SetAlpha(image->alpha() == ClosePanelColorA ? OpenPanelColorA : ClosePanelColorA);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(MenuBackGround)
