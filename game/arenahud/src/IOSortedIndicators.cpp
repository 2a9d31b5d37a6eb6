#include <game/arenahud/IOSortedIndicators.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <game/arena/IOSize.h>
#include <game/arenahud/IOIndicatorListView.h>
#include <game/arenahud/IOIndicatorView.h>
#include <game/arenahud/IndicatorHolder.h>

#include <algorithm>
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
  std::vector<IndicatorHolder*> slots;
  for (const auto& ref : list->Holders())
    if (IndicatorHolder* h = ref.get()) slots.push_back(h);
  std::vector<IOIndicatorView*> rows;
  for (const auto& ref : list->Instances())
    if (IOIndicatorView* r = ref.get()) rows.push_back(r);
  if (rows.empty()) return;
  // Stable, so rivals level with each other keep their order and do not swap places at
  // every change of a third.
  std::stable_sort(rows.begin(), rows.end(), [](const IOIndicatorView* a, const IOIndicatorView* b) {
    if (a->Value() != b->Value()) return a->Value() > b->Value();
    return a->IsPlayer() && !b->IsPlayer();
  });
  _topSize = rows.front()->IOSize();
  for (size_t i = 0; i < rows.size() && i < slots.size(); ++i)
    if (rows[i]->transform()->parent() != slots[i]->transform()) rows[i]->transform()->SetParent(slots[i]->transform(), true);
  SortChanged.Raise();
}

}  // namespace game

using game::IOSortedIndicators;
ENGINE_REGISTER_COMPONENT(IOSortedIndicators)
