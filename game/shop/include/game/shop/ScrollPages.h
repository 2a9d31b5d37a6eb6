#pragma once
// Turns a horizontal scroll view into pages that snap: after a drag the content glides
// to a whole page, and a drag of more than a tenth of a page (the stiffness) turns one.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

namespace game {

class ScrollPages final : public engine::Component {
  ENGINE_TYPE(ScrollPages)
 public:
  engine::Event<ScrollPages, int> Scrolled;
  engine::Event<ScrollPages, int> PageCountChanged;

  int CurrentPage() const { return _currentPage; }
  float targetContentPosition() const { return _targetContentPosition; }
  /// Nothing for a single page or one beyond the last.
  void ForcePageScroll(int page);
  /// Page 0, at once.
  void OpenFirstPage();
  /// Announces the current page again.
  void Reload();
  void OnDragBegan();
  void OnDragEnded();

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  int PageCount() const;
  float Step() const;
  float ContentWidth() const;

  engine::Ref<engine::RectTransform> _content;
  float _lerpSpeed = 5.0f;
  float _scrollStiffness = 0.1f;

  engine::Ref<engine::ScrollRect> _scrollRect;
  float _targetContentPosition = 0;
  float _startScrollPosition = 0;
  int _pageCount = 0;
  int _currentPage = 0;
  bool _pointerDown = false;
};

}  // namespace game
