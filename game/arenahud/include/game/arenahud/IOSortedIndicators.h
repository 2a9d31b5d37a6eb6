#pragma once
// Keeps the leaderboard in order: after every change of a row the rows are ranked by
// counter (the monster first on a tie) and each moves into the slot of its rank.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>

#include <vector>

namespace game {

class IndicatorHolder;
class IOIndicatorListView;
class IOIndicatorView;
class IOSize;

class IOSortedIndicators final : public engine::Component {
  ENGINE_TYPE(IOSortedIndicators)

 public:
  engine::Event<IOSortedIndicators> SortChanged;

  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// The leader after the last sort (null before the first one).
  IOSize* TopSize() const;

 private:
  void OnIndicatorChanged(IOIndicatorView* row);

  engine::Ref<IOIndicatorListView> _indicatorList;
  engine::Ref<IOSize> _topSize;
  // Kept between sorts, so that a sort in the middle of play leaves the heap alone.
  std::vector<IndicatorHolder*> _slots;
  std::vector<IOIndicatorView*> _rows;
};

}  // namespace game
