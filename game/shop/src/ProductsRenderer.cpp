/*
 * Builds the pages and cells for a list of products and picks a page for a random draw. Render
 * retires the previous content, creates pages as the product index reaches them, and hands the
 * cells back so that the caller can subscribe to their clicks. The pages are remembered until the
 * next Render, and TryGetRandomPageWithLockProducts chooses among them.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>
#include <engine/ui/RectTransform.h>
#include <game/shop/GlormProduct.h>
#include <game/shop/Page.h>
#include <game/shop/PagePointList.h>
#include <game/shop/ProductCell.h>
#include <game/shop/ProductsRenderer.h>

#include <string>

namespace game {

void ProductsRenderer::Fields(engine::FieldVisitor& f) {
  f("_container", _container)("_productCellTemplate", _productCellTemplate)("_pageTemplate", _pageTemplate)(
      "_pagePointList", _pagePointList)("_pageWidth", _pageWidth);
}

// Render checks the container and the page template before calling this, as neither is checked
// here. The index given to the page is also its scroll position in ScrollPages.
Page* ProductsRenderer::CreatePage(int index) {
  engine::GameObject* go = engine::Instantiate(_pageTemplate.get(), _container->transform());
  go->SetName("Page" + std::to_string(index + 1));
  Page* page = go->GetComponent<Page>();
  if (!page) page = go->AddComponent<Page>();
  page->Init(index);
  if (auto* rect = go->GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({_pageWidth * static_cast<float>(index), rect->anchoredPosition().y});
  _pages.emplace_back(page);
  return page;
}

std::vector<ProductCell*> ProductsRenderer::Render(const std::vector<IProduct*>& products, LevelType currentLevelType) {
  std::vector<ProductCell*> cells;
  _pages.clear();
  const int count = static_cast<int>(products.size());
  // Rounds up, and an empty list still gets one page. If ProductPerPage were 9, 10 products would
  // give (10 + 8) / 9 = 2 pages.
  const int pageCount = count > 0 ? (count + ProductPerPage - 1) / ProductPerPage : 1;
  if (PagePointList* dots = _pagePointList.get()) dots->CreatePoints(pageCount);
  engine::RectTransform* container = _container.get();
  if (!container || !_pageTemplate.get() || !_productCellTemplate.get()) {
    engine::Log::Warning(gameObject()->path() + ": ProductsRenderer needs its container and both templates");
    return cells;
  }
  engine::Transform* parent = container->transform();
  for (int i = parent->childCount() - 1; i >= 0; --i) {
    engine::GameObject* old = parent->GetChild(i)->gameObject();
    if (!old->activeSelf()) continue;  // already on its way out
    // Deactivated at once because destruction comes later and ScrollPages::PageCount counts active
    // children.
    old->SetActive(false);
    engine::Destroy(old);
  }
  // The content is one page wide plus one page for every further page.
  container->SetSizeDelta({_pageWidth * static_cast<float>(pageCount - 1), container->sizeDelta().y});
  cells.reserve(products.size());
  Page* page = CreatePage(0);
  for (int i = 0; i < count; ++i) {
    if (i > 0 && i % ProductPerPage == 0) page = CreatePage(i / ProductPerPage);
    engine::GameObject* go = engine::Instantiate(_productCellTemplate.get(), page->transform());
    go->SetName("Cell" + std::to_string(i + 1));
    ProductCell* cell = go->GetComponent<ProductCell>();
    // The product gets no cell in the result, and the page leaves no gap, since Page::Add counts
    // only the cells it receives.
    if (!cell) continue;
    IProduct* product = products[i];
    bool canSelect = true;
    // A glorm can be selected only when its level type matches the current level; other products
    // always can.
    if (const auto* glorm = dynamic_cast<const GlormProduct*>(product)) canSelect = glorm->levelType() == currentLevelType;
    cell->Render(product, canSelect);
    cells.push_back(cell);
    page->Add(cell);
  }
  return cells;
}

// The draw is among pages, not products: a page with one locked product has a single entry, just
// like a page with many. On failure page is set to null.
bool ProductsRenderer::TryGetRandomPageWithLockProducts(Page*& page) {
  std::vector<Page*> candidates;
  for (const auto& ref : _pages)
    if (Page* p = ref.get(); p && p->CanSelectRandomProduct()) candidates.push_back(p);
  page = nullptr;
  if (candidates.empty()) return false;
  page = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
  return true;
}

}  // namespace game

using game::ProductsRenderer;
ENGINE_REGISTER_COMPONENT(ProductsRenderer)
