#pragma once
// One product of the grid: its icon (a black silhouette while locked), a tick while
// selected, a background that tells selectable, selected and unavailable apart, and a
// highlight the random draw flashes.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/Fields.h>
#include <engine/math/Vector.h>
#include <engine/ui/fwd.h>

namespace game {

class IProduct;

struct ProductCellColorsS {
  engine::Color Selected = engine::Color::white();
  engine::Color NotSelected = engine::Color::white();
  engine::Color CantSelect = engine::Color::white();

  void Fields(engine::FieldVisitor& f) { f("Selected", Selected)("NotSelected", NotSelected)("CantSelect", CantSelect); }
};

class ProductCell final : public engine::Component {
  ENGINE_TYPE(ProductCell)
 public:
  /// A tap on a cell that can be selected.
  engine::Event<ProductCell, IProduct*> Clicked;

  bool IsUnlocked() const;
  bool IsExclusive() const;
  IProduct* Product() const { return _product; }
  bool canSelect() const { return _canSelect; }

  /// `product` outlives the cell (it lives in a loaded product asset).
  void Render(IProduct* product, bool canSelect);
  void Focus();
  void Unfocus();
  bool focused() const;
  engine::Color GetCellColor() const;

  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnSelectClick();

  engine::Ref<engine::Button> _selectButton;
  engine::Ref<engine::UIImage> _iconImage;
  engine::Ref<engine::Toggle> _toggle;
  engine::Ref<engine::UIImage> _background;
  engine::Ref<engine::GameObject> _focus;
  ProductCellColorsS _colors;

  IProduct* _product = nullptr;
  bool _canSelect = false;
};

}  // namespace game
