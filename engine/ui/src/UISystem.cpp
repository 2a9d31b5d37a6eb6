/*
 * Lays out the canvases, draws them and finds the graphic under a point. Layout sorts the root
 * canvases and walks down from each, passing on the parent's rectangle, group values and clip, and
 * leaves two lists in back-to-front order: what to draw and what takes pointers. Draw runs the
 * first forwards, Raycast the second backwards, so the topmost graphic is hit first. Both lay out
 * anew, so the lists, which hold plain pointers, match the present scene.
 */
#include <engine/ui/UISystem.h>

#include <engine/core/Transform.h>
#include <engine/platform/Log.h>
#include <engine/render/QuadBatch.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderSystem.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectMask.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Selectable.h>
#include <engine/ui/UIGraphic.h>

#include <algorithm>

#include "FontLibrary.h"

namespace engine {
namespace {

// After the 3D pass of the render phase, which draws at the default order.
constexpr int kRenderOrder = 100;

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that don't overlap give a size of zero, not a negative one: 0..10 and 20..30 give x
  // 20, width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Inside(const Rect& r, Vector2 p) { return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height; }

}  // namespace

UISystem::UISystem() {
  _canvases.reserve(16);
  _sorted.reserve(16);
  _draw.reserve(256);
  _raycast.reserve(256);
  _clips.reserve(16);
  // Without a GPU the layout still runs, so rectangles and inherited values stay current.
  _hook = World::Current()->AddHook(FramePhase::Render, [this] {
    RenderDevice* d = device();
    if (d && d->hasGpu()) Draw();
    else Layout();
  }, kRenderOrder);
}

UISystem::~UISystem() = default;

UISystem& UISystem::Current() { return World::Current()->Extension<UISystem>(); }

void UISystem::AttachDevice(RenderDevice* device) { _device = device; }

RenderDevice* UISystem::device() const {
  if (_device) return _device;
  // Otherwise the world's 3D renderer's: the interface draws over its pass.
  World* w = World::Current();
  RenderSystem* rs = w ? w->FindExtension<RenderSystem>() : nullptr;
  return rs ? rs->device() : nullptr;
}

Vector2 UISystem::screenSize() const {
  if (RenderDevice* d = device(); d && d->hasGpu())
    return {static_cast<float>(d->width()), static_cast<float>(d->height())};
  Vector2Int s = Application::screenSize();
  return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

FontLibrary& UISystem::fonts() {
  if (!_fonts) _fonts = std::make_unique<FontLibrary>();
  return *_fonts;
}

void UISystem::Register(Canvas* c) {
  if (std::find(_canvases.begin(), _canvases.end(), c) != _canvases.end()) return;
  // Breaks ties in sorting; a canvas that registers again after leaving takes a new number and
  // goes last among equals.
  c->_order = _nextCanvasOrder++;
  _canvases.push_back(c);
}

void UISystem::Unregister(Canvas* c) { std::erase(_canvases, c); }

void UISystem::Register(RectTransform* rt) { _rects[rt->transform()] = rt; }

void UISystem::Unregister(RectTransform* rt) {
  auto it = _rects.find(rt->transform());
  // If another RectTransform has since taken this transform's entry, that entry must stay.
  if (it != _rects.end() && it->second == rt) _rects.erase(it);
}

RectTransform* UISystem::Find(const Transform* t) const {
  auto it = _rects.find(t);
  return it == _rects.end() ? nullptr : it->second;
}

void UISystem::Layout() {
  _draw.clear();
  _raycast.clear();
  _clips.clear();
  _sorted.clear();
  for (Canvas* c : _canvases)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) _sorted.push_back(c);
  std::sort(_sorted.begin(), _sorted.end(), [](const Canvas* a, const Canvas* b) {
    // Camera canvases sit in the scene, behind every overlay.
    int ma = a->renderMode() == CanvasRenderMode::Overlay, mb = b->renderMode() == CanvasRenderMode::Overlay;
    if (ma != mb) return ma < mb;
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->_order < b->_order;
  });
  for (Canvas* c : _sorted) Walk(c->rectTransform(), {}, 1.0f, true, true, -1);
}

void UISystem::Walk(RectTransform* rt, const Rect& parentRect, float alpha, bool blocks, bool interactable,
                    int clip) {
  rt->Apply(parentRect);
  const Rect r = rt->IsCanvasRoot() ? rt->rect() : rt->ComputeRect(parentRect);
  // The group values are copies, so changes reach this object and its subtree but not its
  // siblings. A group alpha of 0.5 under 0.5 gives 0.25, or 0.5 if it ignores its parents.
  if (const CanvasGroup* g = rt->_group) {
    if (g->ignoreParentGroups()) {
      alpha = g->alpha();
      blocks = g->blocksRaycasts();
      interactable = g->interactable();
    } else {
      alpha *= g->alpha();
      blocks = blocks && g->blocksRaycasts();
      interactable = interactable && g->interactable();
    }
  }
  for (Selectable* s : rt->_selectables) s->ApplyTint(interactable);
  for (UIGraphic* g : rt->_graphics) {
    if (!g->isActiveAndEnabled()) continue;
    g->_inheritedAlpha = alpha;
    // A subtree faded out by its group (a panel waiting for its moment) costs no draws;
    // it still takes pointers if its group lets them through.
    if (alpha > 0.0f) _draw.push_back({g, clip});
    if (blocks && g->raycastTarget()) _raycast.push_back({g, clip});
  }
  // Comes after the object's own graphics, so a mask clips its children and not itself.
  if (rt->_mask) {
    Vector3 c[4];
    rt->CornersNow(c);
    // Upright box around the corners: a unit square turned by 45 degrees clips to about 1.41 by
    // 1.41.
    Rect box{std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}), 0, 0};
    box.width = std::max({c[0].x, c[1].x, c[2].x, c[3].x}) - box.x;
    box.height = std::max({c[0].y, c[1].y, c[2].y, c[3].y}) - box.y;
    // A nested mask can narrow the clip but not widen it.
    _clips.push_back(clip >= 0 ? Intersect(_clips[clip], box) : box);
    // An index stays valid when the list grows, which a pointer would not.
    clip = static_cast<int>(_clips.size()) - 1;
  }
  Transform* t = rt->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    Transform* child = t->GetChild(i);
    // Looking at the child's own flag is enough, since the walk does not go below an inactive
    // object.
    if (!child->gameObject()->activeSelf()) continue;
    // A child without a registered RectTransform ends the branch, even if objects below it have
    // one.
    if (RectTransform* c = Find(child)) Walk(c, r, alpha, blocks, interactable, clip);
  }
}

void UISystem::Draw(RenderTexture* target) {
  Layout();
  RenderDevice* d = device();
  if (!d || !d->hasGpu()) return;
  if (!_batch || _batchDevice != d) {
    _batch = std::make_unique<QuadBatch>(*d);
    _batchDevice = d;
  }
  QuadBatch& batch = *_batch;
  batch.BeginScreen(target);
  int scissor = -1;
  for (const DrawItem& item : _draw) {
    // Neighbours with the same clip share one scissor setting.
    if (item.clip != scissor) {
      if (item.clip >= 0) batch.SetScissor(_clips[item.clip]);
      else batch.ClearScissor();
      scissor = item.clip;
    }
    item.graphic->Populate(batch);
  }
  batch.End();
  _lastQuads = batch.quadCount();
  _lastDrawCalls = batch.drawCalls();
}

UIGraphic* UISystem::Raycast(Vector2 screen) {
  Layout();
  for (auto it = _raycast.rbegin(); it != _raycast.rend(); ++it) {
    // A masked part can't be seen, so it doesn't take pointers either.
    if (it->clip >= 0 && !Inside(_clips[it->clip], screen)) continue;
    if (it->graphic->Raycast(screen)) return it->graphic;
  }
  return nullptr;
}

}  // namespace engine
