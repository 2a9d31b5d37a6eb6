/*
 * Plays the highlight of a random draw whose winner is already fixed by the index passed in. Play
 * hops the focus between random cells and then flashes the winner. The object must outlive the
 * routine, which Page::Run ensures by holding it.
 */
#include <engine/core/Random.h>
#include <game/shop/ProductCell.h>
#include <game/shop/RandomSelectAnimation.h>

#include <stdexcept>

namespace game {

RandomSelectAnimation::RandomSelectAnimation(std::vector<engine::Ref<ProductCell>> productsCell, float pauseBetweenSelect,
                                             int endIndex)
    : _productsCell(std::move(productsCell)), _pauseBetweenSelect(pauseBetweenSelect), _endIndex(endIndex) {
  if (_productsCell.empty()) throw std::invalid_argument("productsCell");
  if (endIndex < 0 || endIndex >= static_cast<int>(_productsCell.size()))
    throw std::out_of_range("productsCell must be > 0");
}

int RandomSelectAnimation::GetRandom(int min, int max, int without) {
  // With a single value to choose from, the loop below could never find one different from
  // without.
  if (min + 1 == max) return min;
  int value = engine::Random::Range(min, max);
  while (value == without) value = engine::Random::Range(min, max);
  return value;
}

engine::Routine RandomSelectAnimation::Play(float pauseBeforeStart, std::function<void()> onComplete) {
  // Starting from the winner keeps the first hop off it; later hops may land there.
  int current = _endIndex;
  const int count = engine::Random::Range(5, 10);
  co_await engine::Seconds(pauseBeforeStart);
  const int cells = static_cast<int>(_productsCell.size());
  if (cells >= 2) {
    for (int i = 0; i < count; ++i) {
      current = GetRandom(0, cells, current);
      if (ProductCell* cell = _productsCell[current].get()) cell->Focus();
      co_await engine::Seconds(_pauseBetweenSelect);
      // Resolved again after the wait, because the cell may have been destroyed meanwhile.
      if (ProductCell* cell = _productsCell[current].get()) cell->Unfocus();
    }
  }
  for (int i = 0; i < Flashes; ++i) {
    if (ProductCell* cell = _productsCell[_endIndex].get()) cell->Focus();
    co_await engine::Seconds(FlashPause);
    if (ProductCell* cell = _productsCell[_endIndex].get()) cell->Unfocus();
    co_await engine::Seconds(FlashPause);
  }
  if (onComplete) onComplete();
}

}  // namespace game
