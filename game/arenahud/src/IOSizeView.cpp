/*
 * Binds a label to one creature's counter and follows the creature across the screen. Init
 * subscribes to the counter: a change grows the label, rewrites its text, plays an animation and
 * raises Changed for the list; the counter's end raises Destroyed and removes the label. Apart
 * from these events, each late frame moves the label towards its creature's projected position.
 */
#include <game/arenahud/IOSizeView.h>

#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/math/Mathf.h>
#include <engine/render/Camera.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <game/arena/IOSize.h>

#include <string>

namespace game {

void IOSizeView::Fields(engine::FieldVisitor& f) { f("_crown", _crown)("_name", _name); }

void IOSizeView::OnCreated() { _animator = GetComponent<engine::Animator>(); }

game::IOSize* IOSizeView::IOSize() const { return _ioSize.get(); }

void IOSizeView::Init(game::IOSize* size) {
  // Must come before _ioSize is replaced, as Listen works on whatever counter is stored.
  Listen(false);
  _ioSize = size;
  _placed = false;
  if (!size) return;
  if (engine::Text* name = _name.get()) name->SetColor(size->Color());
  WriteText();
  Listen(true);
}

void IOSizeView::Listen(bool on) {
  game::IOSize* size = _ioSize.get();
  if (!size) return;
  if (on) {
    size->Destroyed.Subscribe(this, &IOSizeView::OnSizeDestroyed);
    size->Changed.Subscribe(this, &IOSizeView::OnSizeChanged);
  } else {
    size->Destroyed.Unsubscribe(this, &IOSizeView::OnSizeDestroyed);
    size->Changed.Unsubscribe(this, &IOSizeView::OnSizeChanged);
  }
}

void IOSizeView::WriteText() {
  engine::Text* name = _name.get();
  game::IOSize* size = _ioSize.get();
  if (name && size) name->SetText("POWER " + std::to_string(size->Value()));
}

void IOSizeView::EnableCrown() {
  if (engine::UIImage* crown = _crown.get()) crown->SetEnabled(true);
}

void IOSizeView::DisableCrown() {
  if (engine::UIImage* crown = _crown.get()) crown->SetEnabled(false);
}

void IOSizeView::OnLateFrame() {
  game::IOSize* size = _ioSize.get();
  engine::Camera* camera = engine::Camera::main();
  if (!size || !camera) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(size->transform()->position());
  // A creature behind the camera projects mirrored; its label waits where it was.
  if (screen.z <= 0) return;
  const engine::Vector3 target{screen.x, screen.y + RaiseAbove, 0};
  engine::Transform* t = transform();
  // Under a screen-space canvas world space is screen pixels.
  // A new label appears over its creature rather than flying in from the canvas's corner.
  const float step = _placed ? engine::Mathf::Clamp01(engine::Time::deltaTime() * LerpSpeed) : 1.0f;
  _placed = true;
  const engine::Vector3 p = engine::Vector3::Lerp(t->position(), target, step);
  t->SetPosition(p);
  _localPosition = {p.x, p.y};
}

void IOSizeView::OnSizeChanged() {
  engine::Transform* t = transform();
  // The limit is tested before the step, so the final one may end slightly above MaxScale.
  if (t->localScale().x <= MaxScale) t->SetLocalScale(t->localScale() + engine::Vector3::one() * ScaleStep);
  WriteText();
  if (engine::Animator* animator = _animator.get()) animator->SetTrigger("IncreaseSize");
  Changed.Raise(this);
}

void IOSizeView::OnSizeDestroyed(game::IOSize*) {
  Listen(false);
  // Raised before the object is destroyed, so that the list can still compare the pointer and drop
  // it.
  Destroyed.Raise(this);
  engine::Destroy(gameObject());
}

// Covers a label that goes before its creature, whose counter would otherwise keep a subscription
// to it.
void IOSizeView::OnDestroyed() { Listen(false); }

}  // namespace game

using game::IOSizeView;
ENGINE_REGISTER_COMPONENT(IOSizeView)
