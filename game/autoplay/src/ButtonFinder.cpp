#include <game/autoplay/ButtonFinder.h>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/PointerEvents.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UIInput.h>
#include <engine/ui/UISystem.h>
#include <game/menus/BaseMenu.h>

namespace game {
namespace {

/// The nearest object at or above `go` with an enabled component implementing I: the
/// object the interface's pointer input would hand the event to.
template <class I>
engine::GameObject* HandlerFor(engine::GameObject* go) {
  for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    engine::GameObject* o = t->gameObject();
    for (size_t i = 0; i < o->componentCount(); ++i) {
      engine::Component* c = o->componentAt(i);
      if (c->isActiveAndEnabled() && dynamic_cast<I*>(c)) return o;
    }
  }
  return nullptr;
}

bool OnScreen(engine::Vector2 p) {
  const engine::Vector2 screen = engine::UISystem::Current().screenSize();
  return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
}

/// The panel `go` belongs to: the nearest menu above it, else the object right under the
/// root canvas.
std::string PanelOf(engine::GameObject* go) {
  engine::GameObject* underCanvas = nullptr;
  for (engine::Transform* t = go->transform(); t; t = t->parent()) {
    engine::GameObject* o = t->gameObject();
    if (o->GetComponent<BaseMenu>()) return o->name();
    engine::Transform* parent = t->parent();
    if (parent) {
      const engine::Canvas* canvas = parent->gameObject()->GetComponent<engine::Canvas>();
      if (canvas && canvas->isRootCanvas()) underCanvas = o;
    }
  }
  return (underCanvas ? underCanvas : go)->name();
}

}  // namespace

float ButtonFinder::GroupAlpha(const engine::Button& button) {
  float alpha = 1;
  for (const engine::Transform* t = button.transform(); t; t = t->parent()) {
    const auto* group = t->gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group || !group->isActiveAndEnabled()) continue;
    alpha *= group->alpha();
    if (group->ignoreParentGroups()) break;
  }
  return alpha;
}

bool ButtonFinder::Pressable(const engine::Button& button, engine::Vector2* centre) {
  if (!button.isActiveAndEnabled() || !button.IsInteractable()) return false;
  if (GroupAlpha(button) <= 0.01f) return false;  // faded out: nothing a player can see
  const engine::RectTransform* rt = button.rectTransform();
  if (!rt || !rt->canvas()) return false;
  const engine::Rect r = rt->worldRect();
  if (r.width < 1 || r.height < 1) return false;
  const engine::Vector2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  if (!OnScreen(c)) return false;
  // Pressed is what takes the pointer-down there, clicked what takes the click: both must
  // be this button, or something drawn over it (or a handler in between) would take the tap.
  engine::GameObject* hit = engine::UIInput::Raycast(c);
  if (!hit) return false;
  engine::GameObject* own = button.gameObject();
  if (HandlerFor<engine::IPointerDownHandler>(hit) != own || HandlerFor<engine::IPointerClickHandler>(hit) != own)
    return false;
  if (centre) *centre = c;
  return true;
}

std::vector<ScreenButton> ButtonFinder::Find() const {
  std::vector<ScreenButton> out;
  for (engine::Button* b : engine::World::Current()->FindObjectsOfType<engine::Button>()) {
    ScreenButton s;
    if (!Pressable(*b, &s.centre)) continue;
    s.button = b;
    s.what = Recognise(*b, _rules);
    out.push_back(s);
  }
  return out;
}

engine::GameObject* ButtonFinder::DownTarget(engine::Vector2 at) {
  return HandlerFor<engine::IPointerDownHandler>(engine::UIInput::Raycast(at));
}

std::vector<engine::Vector2> ButtonFinder::LookPoints(engine::Vector2 first) {
  const engine::Vector2 screen = engine::UISystem::Current().screenSize();
  std::vector<engine::Vector2> points{{screen.x * first.x, screen.y * first.y}};
  for (int i = 0; i < 25; ++i)
    points.push_back({screen.x * (0.1f + 0.2f * static_cast<float>(i % 5)), screen.y * (0.1f + 0.2f * static_cast<float>(i / 5))});
  return points;
}

std::string ButtonFinder::ScreenName() {
  // A panel may leave the centre empty: the grid finds it elsewhere.
  for (engine::Vector2 p : LookPoints({0.5f, 0.5f}))
    if (engine::GameObject* hit = engine::UIInput::Raycast(p)) return PanelOf(hit);
  return "no panel";
}

}  // namespace game
