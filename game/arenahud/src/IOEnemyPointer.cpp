/*
 * Steers an arrow at the screen's edge towards one boss that is out of view, in the boss's colour.
 * Init binds the boss and its Died event; from then on each late frame projects the boss to screen
 * pixels, turns the arrow from the screen's centre towards it, shows the content only while that
 * point is off screen, and clamps the arrow inside the screen. The work stays in screen pixels
 * until the last step converts it to an anchored position. The boss's death destroys the arrow.
 */
#include <game/arenahud/IOEnemyPointer.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/math/Mathf.h>
#include <engine/math/Quaternion.h>

#include <algorithm>
#include <engine/platform/Application.h>
#include <engine/render/Camera.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UIImage.h>
#include <game/arena/IOBossMovement.h>
#include <game/arena/IOSize.h>

namespace game {

void IOEnemyPointer::Fields(engine::FieldVisitor& f) { f("_contentContainer", _contentContainer)("_fillImage", _fillImage); }

IOBossMovement* IOEnemyPointer::boss() const { return _ioBoss.get(); }

void IOEnemyPointer::OnFirstFrame() { TakeScreen(); }

void IOEnemyPointer::TakeScreen() {
  _rectTransform = GetComponent<engine::RectTransform>();
  _mainCamera = engine::Camera::main();
  const engine::Vector2Int screen = engine::Application::screenSize();
  _screenCenter = {static_cast<float>(screen.x) * 0.5f, static_cast<float>(screen.y) * 0.5f};
  // In screen pixels, as everything the arrow is placed by: the canvas may scale it.
  if (engine::RectTransform* rect = _rectTransform.get()) {
    const engine::Rect r = rect->worldRect();
    _halfRect = {r.width * 0.5f, r.height * 0.5f};
  }
  // Lets OnLateFrame tell whether the measurements exist, as it takes them itself if it runs
  // before OnFirstFrame.
  _ready = true;
}

void IOEnemyPointer::Init(IOBossMovement* boss) {
  // A second Init must let go of the earlier boss, or its death would destroy an arrow that now
  // follows another.
  if (IOBossMovement* old = _ioBoss.get()) old->Died.Unsubscribe(this, &IOEnemyPointer::OnBossDied);
  _ioBoss = boss;
  if (!boss) return;
  if (engine::UIImage* fill = _fillImage.get())
    if (const IOSize* size = boss->IOSize()) fill->SetColor(size->Color());
  boss->Died.Subscribe(this, &IOEnemyPointer::OnBossDied);
}

void IOEnemyPointer::OnBossDied(IOBossMovement* boss) {
  boss->Died.Unsubscribe(this, &IOEnemyPointer::OnBossDied);
  // Cleared so that OnDestroyed finds no boss to unsubscribe from again.
  _ioBoss = nullptr;
  engine::Destroy(gameObject());
}

void IOEnemyPointer::OnDestroyed() {
  if (IOBossMovement* boss = _ioBoss.get()) boss->Died.Unsubscribe(this, &IOEnemyPointer::OnBossDied);
}

void IOEnemyPointer::OnLateFrame() {
  IOBossMovement* boss = _ioBoss.get();
  if (!boss) return;
  if (!_ready) TakeScreen();
  engine::Camera* camera = _mainCamera.get();
  engine::RectTransform* rect = _rectTransform.get();
  if (!camera || !rect) return;
  const engine::Vector2Int screen = engine::Application::screenSize();
  const float width = static_cast<float>(screen.x), height = static_cast<float>(screen.y);
  const engine::Vector3 s = camera->WorldToScreenPoint(boss->transform()->position());
  engine::Vector2 p{s.x, s.y};
  if (s.z <= 0) {
    // Behind the camera the projection comes out mirrored through the centre: turn it
    // back and push it past the edge, so the arrow points the way to turn.
    const engine::Vector2 away = _screenCenter - p;
    // Set the longer side's length away from the centre, p lies past the edge in whatever
    // direction. On 1080x1920 with p at (640, 960), away is (-100, 0) and p becomes (-1380, 960),
    // off to the left. The 1e-3 floor prevents a division by zero at the exact centre.
    p = _screenCenter + away * (std::max(width, height) / std::max(away.magnitude(), 1e-3f));
  }

  // The arrow's graphic points left.
  const float angle = engine::Vector2::SignedAngle({-1, 0}, p - _screenCenter);
  transform()->SetLocalRotation(engine::Quaternion::Euler({0, 0, angle}));
  const bool offScreen = p.x < 0 || p.x >= width || p.y < 0 || p.y >= height;
  if (engine::RectTransform* content = _contentContainer.get())
    if (content->gameObject()->activeSelf() != offScreen) content->gameObject()->SetActive(offScreen);

  p.x = engine::Mathf::Clamp(p.x, _halfRect.x, width - _halfRect.x);
  p.y = engine::Mathf::Clamp(p.y, _halfRect.y + BottomMargin, height - _halfRect.y);
  _position = p;
  // The anchored position is measured from the anchor point, the parent's local point from
  // its pivot.
  engine::RectTransform* parent = rect->parentRect();
  engine::Vector2 local = p;
  if (parent && parent->ScreenPointToLocalPoint(p, &local)) {
    const engine::Rect r = parent->rect();
    const engine::Vector2 anchor = rect->anchorMin();
    // With a centred pivot a 1000x2000 parent has r at (-500, -1000), so for an anchor at (0, 0) a
    // local point of (-400, 0) becomes (100, 1000).
    local = {local.x - (r.x + anchor.x * r.width), local.y - (r.y + anchor.y * r.height)};
  }
  rect->SetAnchoredPosition(local);
}

}  // namespace game

using game::IOEnemyPointer;
ENGINE_REGISTER_COMPONENT(IOEnemyPointer)
