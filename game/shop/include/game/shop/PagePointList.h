#pragma once
// The row of page dots under the grid, one per page (none for a single page); the dot of
// the current page is filled.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <vector>

namespace game {

class PagePoint;
class ScrollPages;

class PagePointList final : public engine::Component {
  ENGINE_TYPE(PagePointList)
 public:
  void CreatePoints(int count);
  const std::vector<engine::Ref<PagePoint>>& points() const { return _pagePoints; }
  int currentPage() const { return _currentPage; }

  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnScrolled(int page);

  engine::Ref<ScrollPages> _scrollPages;
  engine::AssetRef<engine::Template> _template;
  engine::Ref<engine::Transform> _container;
  /// Centre to centre; the row is centred on the container.
  float _spacing = 36;
  std::vector<engine::Ref<PagePoint>> _pagePoints;
  int _currentPage = 0;
};

}  // namespace game
