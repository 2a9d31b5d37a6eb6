#pragma once
// One page of up to twelve cells, laid out in rows. A random purchase draws its product
// among the page's locked, non-exclusive cells and flashes through them.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

#include <functional>
#include <memory>
#include <vector>

namespace game {

class IProduct;
class ProductCell;
class RandomSelectAnimation;

class Page final : public engine::Component {
  ENGINE_TYPE(Page)
 public:
  static constexpr float PauseBetweenSelect = 0.15f;

  void Init(int index) { _index = index; }
  int Index() const { return _index; }
  /// Puts the cell into the next free slot of the grid.
  void Add(ProductCell* cell);
  const std::vector<engine::Ref<ProductCell>>& cells() const { return _productsCell; }

  /// Locked cells whose product is not exclusive, in page order.
  std::vector<engine::Ref<ProductCell>> GetLockedProducts() const;
  bool CanSelectRandomProduct() const;
  bool CanStartAnimation() const { return _randomSelectAnimation != nullptr; }
  /// Draws the won product and prepares the animation ending on its cell. Throws
  /// std::logic_error("Can't select random product") without a candidate.
  IProduct* SelectRandomProduct();
  /// Throws std::logic_error("Can't start animation") unless a draw prepared one.
  void StartRandomSelectAnimation(float pauseBeforeStart, std::function<void()> onComplete);

  void Fields(engine::FieldVisitor& f) override;
  ~Page() override;

 private:
  engine::Routine Run(std::shared_ptr<RandomSelectAnimation> animation, float pause, std::function<void()> onComplete);

  int _columns = 3;
  engine::Vector2 _cellStep{200, 200};
  engine::Vector2 _firstCell{-200, 300};

  std::vector<engine::Ref<ProductCell>> _productsCell;
  std::shared_ptr<RandomSelectAnimation> _randomSelectAnimation;
  int _index = 0;
};

}  // namespace game
