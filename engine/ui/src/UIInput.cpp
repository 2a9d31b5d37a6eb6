/*
 * Turns raw pointer positions into press, drag and click calls on the components under them.
 * PointerDown opens an entry for the pointer id in the world's state, PointerMove feeds the drag,
 * and PointerUp or PointerCancel closes the entry through Release. A call goes to the nearest
 * object at or above the hit one that has a matching handler. Handlers may change the scene or the
 * pointers, so targets are kept as Ref and fetched again between calls.
 */
#include <engine/ui/UIInput.h>

#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/ui/PointerEvents.h>
#include <engine/ui/UIGraphic.h>
#include <engine/ui/UISystem.h>

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Pointer {
  PointerEvent event;
  Ref<GameObject> pressed;
  Ref<GameObject> dragged;
  bool eligibleForClick = false;
};

// Pointers of one world: a restart starts with none pressed.
struct PointerState final : WorldExtension {
  std::unordered_map<int, Pointer> pointers;
  float dragThreshold = 10.0f;
};

PointerState& State() { return World::Current()->Extension<PointerState>(); }

/// Every enabled component of `go` implementing I, taken before any of them runs (a
/// handler may add or remove components).
template <class I>
void HandlersOn(GameObject* go, std::vector<Ref<Component>>& out) {
  out.clear();
  if (!go) return;
  for (size_t i = 0; i < go->componentCount(); ++i) {
    Component* c = go->componentAt(i);
    if (c->isActiveAndEnabled() && dynamic_cast<I*>(c)) out.emplace_back(c);
  }
}

/// The nearest object at or above `go` with a handler of I.
template <class I>
GameObject* FindHandler(GameObject* go) {
  std::vector<Ref<Component>> found;
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    HandlersOn<I>(t->gameObject(), found);
    if (!found.empty()) return t->gameObject();
  }
  return nullptr;
}

template <class I, class F>
bool ExecuteOn(GameObject* go, F call) {
  std::vector<Ref<Component>> handlers;
  HandlersOn<I>(go, handlers);
  // A handler that ran earlier in this loop may have removed or disabled this one.
  for (auto& h : handlers)
    if (Component* c = h.get(); c && c->isActiveAndEnabled()) call(dynamic_cast<I*>(c));
  return !handlers.empty();
}

// Stops at the first object that has a handler; those above it hear nothing.
template <class I, class F>
GameObject* ExecuteUp(GameObject* go, F call) {
  GameObject* target = FindHandler<I>(go);
  if (target) ExecuteOn<I>(target, call);
  return target;
}

GameObject* HitObject(Vector2 position) {
  UIGraphic* g = UISystem::Current().Raycast(position);
  return g ? g->gameObject() : nullptr;
}

void Refresh(Pointer& p) {
  p.event.pressed = p.pressed.get();
  p.event.dragged = p.dragged.get();
}

void ProcessDrag(Pointer& p, float threshold) {
  GameObject* dragged = p.dragged.get();
  if (!dragged) return;
  PointerEvent& e = p.event;
  if (!e.dragging) {
    // Squared lengths save the root: with a threshold of 10, a move by 6 and 8 gives 100, which is
    // not below 100, so the drag starts.
    if (e.useDragThreshold && (e.position - e.pressPosition).sqrMagnitude() < threshold * threshold) return;
    Refresh(p);
    ExecuteOn<IBeginDragHandler>(dragged, [&](IBeginDragHandler* h) { h->OnBeginDrag(e); });
    // Set after the calls, so OnBeginDrag handlers still see dragging as false; from here on a
    // release sends OnEndDrag.
    e.dragging = true;
  }
  // The drag belongs to another object than the press (a button in a scroll view): the
  // press ends here, without a click.
  if (GameObject* pressed = p.pressed.get(); pressed && pressed != dragged) {
    Refresh(p);
    ExecuteOn<IPointerUpHandler>(pressed, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
    p.pressed.Reset();
    p.eligibleForClick = false;
  }
  // The calls above may have cleared the target.
  if ((dragged = p.dragged.get())) {
    Refresh(p);
    ExecuteOn<IDragHandler>(dragged, [&](IDragHandler* h) { h->OnDrag(e); });
  }
}

void Release(int pointerId, bool click) {
  PointerState& s = State();
  auto it = s.pointers.find(pointerId);
  if (it == s.pointers.end()) return;
  Pointer p = std::move(it->second);
  // The entry goes before any handler runs, so a handler that presses the same id again gets a
  // fresh one, and IsPressed already says false.
  s.pointers.erase(it);
  PointerEvent& e = p.event;
  if (click) e.hovered = HitObject(e.position);
  Refresh(p);
  if (GameObject* pressed = p.pressed.get())
    ExecuteOn<IPointerUpHandler>(pressed, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
  if (click && p.eligibleForClick) {
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(e.hovered);
    // Press and release need not hit the same graphic, just lead to the same object: down on a
    // button's label and up on its frame is still a click.
    if (clickTarget && clickTarget == p.pressed.get()) {
      Refresh(p);
      ExecuteOn<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler* h) { h->OnPointerClick(e); });
    }
  }
  // A drag that stayed within its threshold had no begin, so it gets no end; a cancelled one that
  // did begin gets it.
  if (GameObject* dragged = p.dragged.get(); dragged && e.dragging) {
    Refresh(p);
    ExecuteOn<IEndDragHandler>(dragged, [&](IEndDragHandler* h) { h->OnEndDrag(e); });
  }
}

}  // namespace

void UIInput::PointerDown(int pointerId, Vector2 position) {
  PointerState& s = State();
  if (s.pointers.count(pointerId)) Release(pointerId, false);  // a lost up: end it quietly
  Pointer& p = s.pointers[pointerId];
  PointerEvent& e = p.event;
  e.pointerId = pointerId;
  e.position = e.pressPosition = position;
  e.hovered = HitObject(position);
  GameObject* pressed = ExecuteUp<IPointerDownHandler>(e.hovered, [&](IPointerDownHandler* h) { h->OnPointerDown(e); });
  // An object that handles clicks alone still has to count as pressed, or Release would find no
  // match for its click.
  if (!pressed) pressed = FindHandler<IPointerClickHandler>(e.hovered);
  // A handler may have started another press of the same pointer: look the entry up again.
  Pointer& q = State().pointers[pointerId];
  q.pressed.Reset(pressed);
  q.eligibleForClick = true;
  q.dragged.Reset(FindHandler<IDragHandler>(q.event.hovered));
  if (GameObject* dragged = q.dragged.get()) {
    Refresh(q);
    ExecuteOn<IInitializePotentialDragHandler>(
        dragged, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(q.event); });
  }
}

void UIInput::PointerMove(int pointerId, Vector2 position) {
  PointerState& s = State();
  auto it = s.pointers.find(pointerId);
  if (it == s.pointers.end()) return;
  Pointer& p = it->second;
  // Needs the old position, so it comes before the overwrite.
  p.event.delta = position - p.event.position;
  p.event.position = position;
  p.event.hovered = HitObject(position);
  ProcessDrag(p, s.dragThreshold);
}

void UIInput::PointerUp(int pointerId, Vector2 position) {
  PointerState& s = State();
  auto it = s.pointers.find(pointerId);
  if (it == s.pointers.end()) return;
  // Lets the drag reach the final position first, which may also start it and so call off the
  // click.
  if (!(it->second.event.position == position)) PointerMove(pointerId, position);
  Release(pointerId, true);
}

void UIInput::PointerCancel(int pointerId) { Release(pointerId, false); }

bool UIInput::IsPointerOverUI(Vector2 position) { return UISystem::Current().Raycast(position) != nullptr; }

GameObject* UIInput::Raycast(Vector2 position) { return HitObject(position); }

bool UIInput::IsPressed(int pointerId) { return State().pointers.count(pointerId) != 0; }

void UIInput::SetDragThreshold(float pixels) { State().dragThreshold = pixels; }

float UIInput::dragThreshold() { return State().dragThreshold; }

}  // namespace engine
