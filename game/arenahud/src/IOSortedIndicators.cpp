#include <game/arenahud/IOSortedIndicators.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <game/arena/IOSize.h>
#include <game/arenahud/IOIndicatorListView.h>
#include <game/arenahud/IOIndicatorView.h>
#include <game/arenahud/IndicatorHolder.h>

#include <utility>
#include <vector>

namespace game {

void IOSortedIndicators::Fields(engine::FieldVisitor& f) { f("_indicatorList", _indicatorList); }

void IOSortedIndicators::OnEnabled() {
  if (IOIndicatorListView* list = _indicatorList.get())
    list->IndicatorChanged.Subscribe(this, &IOSortedIndicators::OnIndicatorChanged);
}

void IOSortedIndicators::OnDisabled() {
  if (IOIndicatorListView* list = _indicatorList.get())
    list->IndicatorChanged.Unsubscribe(this, &IOSortedIndicators::OnIndicatorChanged);
}

IOSize* IOSortedIndicators::TopSize() const { return _topSize.get(); }

void IOSortedIndicators::OnIndicatorChanged(IOIndicatorView*) {
  IOIndicatorListView* list = _indicatorList.get();
  if (!list) return;
  std::vector<IndicatorHolder*>& slots = _slots;
  std::vector<IOIndicatorView*>& rows = _rows;
  slots.clear();
  rows.clear();
  for (const auto& ref : list->Holders())
    if (IndicatorHolder* h = ref.get()) slots.push_back(h);
  for (const auto& ref : list->Instances())
    if (IOIndicatorView* r = ref.get()) rows.push_back(r);
  if (rows.empty()) return;
  // Stable, so rivals level with each other keep their order and do not swap places at
  // every change of a third; an insertion sort, as a board holds a handful of rows and
  // std::stable_sort would take a buffer from the heap.
  auto before = [](const IOIndicatorView* a, const IOIndicatorView* b) {
    if (a->Value() != b->Value()) return a->Value() > b->Value();
    return a->IsPlayer() && !b->IsPlayer();
  };
  for (size_t i = 1; i < rows.size(); ++i)
    for (size_t j = i; j > 0 && before(rows[j], rows[j - 1]); --j) std::swap(rows[j], rows[j - 1]);
  _topSize = rows.front()->IOSize();
  for (size_t i = 0; i < rows.size() && i < slots.size(); ++i)
    if (rows[i]->transform()->parent() != slots[i]->transform()) rows[i]->transform()->SetParent(slots[i]->transform(), true);
  SortChanged.Raise();
}

}  // namespace game

using game::IOSortedIndicators;
ENGINE_REGISTER_COMPONENT(IOSortedIndicators)
