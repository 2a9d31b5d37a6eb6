/*
 * Draws one product in the shop grid and reports clicks on it. Render stores the product and the
 * select permission, which the colour choice and the click handler read later. The look changes
 * only when Render runs again, so a product unlocked in between keeps its silhouette until then.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/ui/Button.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/Toggle.h>
#include <engine/ui/UIImage.h>
#include <game/shop/IProduct.h>
#include <game/shop/ProductCell.h>

namespace game {

void ProductCell::Fields(engine::FieldVisitor& f) {
  f("_selectButton", _selectButton)("_iconImage", _iconImage)("_toggle", _toggle)("_background", _background)(
      "_focus", _focus)("_colors", _colors);
}

// A cell without a product counts as locked and not exclusive.
bool ProductCell::IsUnlocked() const { return _product && _product->isUnlocked(); }
bool ProductCell::IsExclusive() const { return _product && _product->isExclusive(); }

// The product is kept as a raw pointer and must stay valid for as long as the cell may be clicked
// or queried.
void ProductCell::Render(IProduct* product, bool canSelect) {
  _product = product;
  _canSelect = canSelect;
  const bool unlocked = IsUnlocked();
  if (engine::UIImage* icon = _iconImage.get()) {
    // A locked product shows as its silhouette.
    icon->SetColor(unlocked ? engine::Color::white() : engine::Color::black());
    // Without a picture of its own the product keeps the template's stand-in.
    if (product && !product->icon().empty()) icon->SetSprite(engine::Resources::LoadAt<engine::Sprite>(product->icon()));
  }
  if (engine::Toggle* toggle = _toggle.get()) {
    // Set without notifying, so that drawing the state is not taken for a user's toggle.
    toggle->SetIsOnWithoutNotify(canSelect && product && product->isSelected());
    toggle->gameObject()->SetActive(unlocked);
  }
  if (engine::UIImage* background = _background.get()) background->SetColor(GetCellColor());
}

engine::Color ProductCell::GetCellColor() const {
  // IsUnlocked is true only with a product present, which makes the dereference valid.
  if (_canSelect && IsUnlocked()) return _product->isSelected() ? _colors.Selected : _colors.NotSelected;
  return _colors.CantSelect;
}

void ProductCell::Focus() {
  if (engine::GameObject* focus = _focus.get()) focus->SetActive(true);
}

void ProductCell::Unfocus() {
  if (engine::GameObject* focus = _focus.get()) focus->SetActive(false);
}

bool ProductCell::focused() const {
  const engine::GameObject* focus = _focus.get();
  return focus && focus->activeSelf();
}

void ProductCell::OnEnabled() {
  // Clears a highlight left over from a draw that stopped while the cell was focused.
  Unfocus();
  if (engine::Button* button = _selectButton.get()) button->clicked().Subscribe(this, &ProductCell::OnSelectClick);
}

void ProductCell::OnDisabled() {
  if (engine::Button* button = _selectButton.get()) button->clicked().Unsubscribe(this, &ProductCell::OnSelectClick);
}

void ProductCell::OnSelectClick() {
  // Locked products are reported too; Shop::OnSelectClicked filters them out.
  if (_canSelect) Clicked.Raise(_product);
}

}  // namespace game

using game::ProductCell;
ENGINE_REGISTER_COMPONENT(ProductCell)
