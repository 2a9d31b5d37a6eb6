/*
 * Snaps a horizontally scrolled strip to whole pages. A drag or a direct request chooses a page,
 * stores the matching content position as the target and raises Scrolled; OnFrame then glides the
 * content there. While a finger is dragging, the glide is suspended. The page count is read from
 * the active children of the content, and OnFrame reports a change in it.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/platform/Log.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScrollRect.h>
#include <game/shop/ScrollPages.h>

#include <algorithm>
#include <cmath>

namespace game {

void ScrollPages::Fields(engine::FieldVisitor& f) {
  f("_content", _content)("_lerpSpeed", _lerpSpeed)("_scrollStiffness", _scrollStiffness);
}

void ScrollPages::OnCreated() {
  _scrollRect = GetComponent<engine::ScrollRect>();
  if (!_scrollRect) engine::Log::Warning(gameObject()->path() + ": ScrollPages needs a ScrollRect on its object");
}

void ScrollPages::OnEnabled() {
  if (engine::ScrollRect* scroll = _scrollRect.get()) {
    scroll->dragBegan().Subscribe(this, &ScrollPages::OnDragBegan);
    scroll->dragEnded().Subscribe(this, &ScrollPages::OnDragEnded);
  }
}

void ScrollPages::OnDisabled() {
  if (engine::ScrollRect* scroll = _scrollRect.get()) {
    scroll->dragBegan().Unsubscribe(this, &ScrollPages::OnDragBegan);
    scroll->dragEnded().Unsubscribe(this, &ScrollPages::OnDragEnded);
  }
  // The end of a drag can no longer arrive once unsubscribed, and a flag left set would stop
  // OnFrame from moving the content.
  _pointerDown = false;
}

int ScrollPages::PageCount() const {
  // Pages on their way out (a re-render destroys them at the frame's end) are inactive.
  const engine::RectTransform* content = _content.get();
  if (!content) return 0;
  const engine::Transform* t = content->transform();
  int n = 0;
  for (int i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
  return n;
}

// Distance between neighbouring pages in normalized scroll position, 0 to 1: 3 pages give 0.5.
// With one page or none it is 1, which avoids dividing by zero.
float ScrollPages::Step() const {
  const int n = PageCount();
  return n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
}

float ScrollPages::ContentWidth() const {
  const engine::RectTransform* content = _content.get();
  return content ? content->sizeDelta().x : 0.0f;
}

void ScrollPages::OnFrame() {
  const int n = PageCount();
  if (n != _pageCount) {
    _pageCount = n;
    PageCountChanged.Raise(n);
  }
  engine::RectTransform* content = _content.get();
  if (_pointerDown || !content) return;
  const engine::Vector2 position = content->anchoredPosition();
  const engine::Vector2 target{_targetContentPosition, position.y};
  if ((target - position).sqrMagnitude() < 1e-10f) return;
  // Capped at 1 so that a long frame lands on the target instead of overshooting it.
  const float t = std::clamp(_lerpSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
  content->SetAnchoredPosition({position.x + (target.x - position.x) * t, position.y});
}

void ScrollPages::ForcePageScroll(int page) {
  const int n = PageCount();
  if (n <= 1 || page >= n || page < 0) return;
  _currentPage = page;
  // Content moves left as pages advance: with 3 pages and a content width of 2000, page 1 is at
  // -0.5 * 1 * 2000 = -1000.
  _targetContentPosition = -Step() * static_cast<float>(page) * ContentWidth();
  Scrolled.Raise(page);
}

void ScrollPages::OpenFirstPage() {
  ForcePageScroll(0);
  // Writing the position directly skips the glide that OnFrame would otherwise make.
  if (engine::RectTransform* content = _content.get())
    content->SetAnchoredPosition({_targetContentPosition, content->anchoredPosition().y});
}

// Announces the current page again for listeners that were rebuilt, such as the dots, which start
// at the first page after a render.
void ScrollPages::Reload() { Scrolled.Raise(_currentPage); }

void ScrollPages::OnDragBegan() {
  if (engine::ScrollRect* scroll = _scrollRect.get()) _startScrollPosition = scroll->horizontalNormalizedPosition();
  _pointerDown = true;
}

void ScrollPages::OnDragEnded() {
  _pointerDown = false;
  const int n = PageCount();
  engine::ScrollRect* scroll = _scrollRect.get();
  if (n < 2 || !scroll) return;
  const float step = Step();
  const float p = scroll->horizontalNormalizedPosition();
  // A page turns once the drag covers the stiffness share of a step. With step 0.5 and stiffness
  // 0.2, a drag from 0 to 0.15 passes 0.1 and gives page 1; a drag back from 0.5 to 0.45 leaves a
  // remainder above 0.4 and stays on page 1, while 0.35 falls to page 0.
  const float f = std::floor(p / step);
  const float r = std::fmod(p, step);
  int page = static_cast<int>(f);
  if (p < _startScrollPosition) {
    if (r > step * (1 - _scrollStiffness)) page += 1;
  } else if (r >= step * _scrollStiffness) {
    page += 1;
  }
  // Pulling past either edge gives an index out of range: a position of -0.1 floors to page -1,
  // which becomes 0.
  page = std::clamp(page, 0, n - 1);
  _currentPage = page;
  _targetContentPosition = -(step * static_cast<float>(page) * ContentWidth());
  // The view's own glide would pull against the snap.
  scroll->StopMovement();
  Scrolled.Raise(page);
}

}  // namespace game

using game::ScrollPages;
ENGINE_REGISTER_COMPONENT(ScrollPages)
