/*
 * Lays product cells out in a grid and runs the random draw among the locked ones. A draw takes
 * two calls in fixed order: SelectRandomProduct picks the winner and stores an animation for it,
 * then StartRandomSelectAnimation plays that stored animation in a routine. Once it has played,
 * Run drops it and calls the caller back.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/platform/Log.h>
#include <engine/ui/RectTransform.h>
#include <game/shop/IProduct.h>
#include <game/shop/Page.h>
#include <game/shop/ProductCell.h>
#include <game/shop/RandomSelectAnimation.h>

#include <stdexcept>
#include <string>

namespace game {

Page::~Page() = default;

void Page::Fields(engine::FieldVisitor& f) { f("_columns", _columns)("_cellStep", _cellStep)("_firstCell", _firstCell); }

// Slots fill left to right, then downward: with 3 columns, slot 4 lands in column 1 of row 1. A
// column count of zero or less counts as 1, which keeps the division below valid.
void Page::Add(ProductCell* cell) {
  const int slot = static_cast<int>(_productsCell.size());
  _productsCell.emplace_back(cell);
  const int columns = _columns > 0 ? _columns : 1;
  if (auto* rect = cell->GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({_firstCell.x + _cellStep.x * static_cast<float>(slot % columns),
                               _firstCell.y - _cellStep.y * static_cast<float>(slot / columns)});
}

std::vector<engine::Ref<ProductCell>> Page::GetLockedProducts() const {
  std::vector<engine::Ref<ProductCell>> locked;
  for (const auto& ref : _productsCell) {
    const ProductCell* cell = ref.get();
    if (cell && !cell->IsUnlocked() && !cell->IsExclusive()) locked.push_back(ref);
  }
  return locked;
}

// Applies the same test as GetLockedProducts, so after true SelectRandomProduct does not throw,
// provided no cell changes in between.
bool Page::CanSelectRandomProduct() const {
  for (const auto& ref : _productsCell) {
    const ProductCell* cell = ref.get();
    if (cell && !cell->IsUnlocked() && !cell->IsExclusive()) return true;
  }
  return false;
}

IProduct* Page::SelectRandomProduct() {
  std::vector<engine::Ref<ProductCell>> candidates = GetLockedProducts();
  if (candidates.empty()) throw std::logic_error("Can't select random product");
  // The index refers to this filtered list, not to _productsCell, so the animation has to receive
  // the same list.
  const int endIndex = engine::Random::Range(0, static_cast<int>(candidates.size()));
  std::string list;
  for (size_t i = 0; i < candidates.size(); ++i)
    list += (i ? ", " : "") + candidates[i]->gameObject()->name() + (static_cast<int>(i) == endIndex ? " (won)" : "");
  engine::Log::Message("Page " + std::to_string(_index) + ": random draw among " + list);
  // The winner is read before the list is moved into the animation.
  IProduct* won = candidates[endIndex]->Product();
  _randomSelectAnimation = std::make_shared<RandomSelectAnimation>(std::move(candidates), PauseBetweenSelect, endIndex);
  return won;
}

void Page::StartRandomSelectAnimation(float pauseBeforeStart, std::function<void()> onComplete) {
  if (!_randomSelectAnimation) throw std::logic_error("Can't start animation");
  StartRoutine(Run(_randomSelectAnimation, pauseBeforeStart, std::move(onComplete)));
}

engine::Routine Page::Run(std::shared_ptr<RandomSelectAnimation> animation, float pause, std::function<void()> onComplete) {
  // The routine keeps its animation alive: forgetting it below must not end the frame
  // that is still running it.
  co_await animation->Play(pause, {});
  // A later draw may have stored another animation meanwhile; that one must stay.
  if (_randomSelectAnimation == animation) _randomSelectAnimation.reset();
  if (onComplete) onComplete();
}

}  // namespace game

using game::Page;
ENGINE_REGISTER_COMPONENT(Page)
