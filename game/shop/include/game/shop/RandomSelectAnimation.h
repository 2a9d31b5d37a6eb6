#pragma once
// The random draw as the player sees it: the highlight hops between a page's candidate
// cells, never twice on the same one and never first on the won one, then the won cell
// flashes three times.
#include <engine/core/Object.h>
#include <engine/core/Routine.h>

#include <functional>
#include <vector>

namespace game {

class ProductCell;

class RandomSelectAnimation {
 public:
  /// Throws std::invalid_argument("productsCell") for an empty list and
  /// std::out_of_range("productsCell must be > 0") when `endIndex` is outside it.
  RandomSelectAnimation(std::vector<engine::Ref<ProductCell>> productsCell, float pauseBetweenSelect, int endIndex);

  /// Lasts pauseBeforeStart + pauseBetweenSelect x (5..9 hops) + 6 x 0.15 s.
  engine::Routine Play(float pauseBeforeStart, std::function<void()> onComplete);
  /// Uniform in [min, max), never `without` (min itself when min + 1 == max).
  static int GetRandom(int min, int max, int without);

  int endIndex() const { return _endIndex; }
  const std::vector<engine::Ref<ProductCell>>& cells() const { return _productsCell; }

 private:
  static constexpr float FlashPause = 0.15f;
  static constexpr int Flashes = 3;

  std::vector<engine::Ref<ProductCell>> _productsCell;
  float _pauseBetweenSelect;
  int _endIndex;
};

}  // namespace game
