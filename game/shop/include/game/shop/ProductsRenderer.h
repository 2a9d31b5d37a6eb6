#pragma once
// Lays a tab's products out as cells on pages of twelve, side by side in the scroll
// content, with one page dot per page. Every render replaces the previous pages.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>
#include <game/levels/LevelTypes.h>

#include <vector>

namespace game {

class IProduct;
class Page;
class PagePointList;
class ProductCell;

class ProductsRenderer final : public engine::Component {
  ENGINE_TYPE(ProductsRenderer)
 public:
  static constexpr int ProductPerPage = 12;

  /// Monsters of the other kind than `currentLevelType` are shown but cannot be selected.
  std::vector<ProductCell*> Render(const std::vector<IProduct*>& products, LevelType currentLevelType);
  /// A page drawn uniformly among those with a locked, non-exclusive product.
  bool TryGetRandomPageWithLockProducts(Page*& page);
  const std::vector<engine::Ref<Page>>& Pages() const { return _pages; }

  void Fields(engine::FieldVisitor& f) override;

 private:
  Page* CreatePage(int index);

  engine::Ref<engine::RectTransform> _container;
  engine::AssetRef<engine::Template> _productCellTemplate;
  engine::AssetRef<engine::Template> _pageTemplate;
  engine::Ref<PagePointList> _pagePointList;
  /// The width of one page in the content, which grows by it for every page after the first.
  float _pageWidth = 720;
  std::vector<engine::Ref<Page>> _pages;
};

}  // namespace game
