/*
 * Shows a row of dots, one for each page, and keeps the dot of the current page selected.
 * CreatePoints rebuilds the row for a new page count, and the Scrolled event of ScrollPages then
 * moves the selection while this component is enabled.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/ui/RectTransform.h>
#include <game/shop/PagePoint.h>
#include <game/shop/PagePointList.h>
#include <game/shop/ScrollPages.h>

namespace game {

void PagePointList::Fields(engine::FieldVisitor& f) {
  f("_scrollPages", _scrollPages)("_template", _template)("_container", _container)("_spacing", _spacing);
}

void PagePointList::OnEnabled() {
  if (ScrollPages* pages = _scrollPages.get()) pages->Scrolled.Subscribe(this, &PagePointList::OnScrolled);
}

void PagePointList::OnDisabled() {
  if (ScrollPages* pages = _scrollPages.get()) pages->Scrolled.Unsubscribe(this, &PagePointList::OnScrolled);
}

void PagePointList::CreatePoints(int count) {
  for (const auto& ref : _pagePoints)
    if (PagePoint* point = ref.get()) {
      // Destroying waits for the frame's end; the old dots must not show beside the new ones.
      point->gameObject()->SetActive(false);
      engine::Destroy(point->gameObject());
    }
  _pagePoints.clear();
  // Reset together with the list, so _currentPage is a valid index whenever there are dots.
  _currentPage = 0;
  const engine::Template* tmpl = _template.get();
  // A single page needs no dots, and the list then stays empty.
  if (count < 2 || !tmpl) return;
  engine::Transform* parent = _container.get() ? _container.get() : transform();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* dot = engine::Instantiate(tmpl, parent);
    dot->SetName("Dot" + std::to_string(i + 1));
    // Centres the row on the parent: 3 dots with spacing 10 sit at -10, 0 and 10.
    if (auto* rect = dot->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({_spacing * (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f), 0});
    _pagePoints.emplace_back(dot->GetComponent<PagePoint>());
  }
  if (PagePoint* first = _pagePoints.front().get()) first->Select();
}

// Deselecting comes first, so a repeated event for the current page leaves its dot selected.
void PagePointList::OnScrolled(int page) {
  if (_pagePoints.empty() || page < 0 || page >= static_cast<int>(_pagePoints.size())) return;
  if (PagePoint* current = _pagePoints[_currentPage].get()) current->Deselect();
  if (PagePoint* next = _pagePoints[page].get()) next->Select();
  _currentPage = page;
}

}  // namespace game

using game::PagePointList;
ENGINE_REGISTER_COMPONENT(PagePointList)
