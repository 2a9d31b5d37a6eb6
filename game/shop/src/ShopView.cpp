/*
 * Keeps the shop screen's buttons, captions and tab images in step with events raised by the shop
 * and by the panel showing a won item. Opening a tab swaps the draw buttons and starts a routine
 * that eases both tab images to their open and closed looks. A random draw runs in three steps:
 * its start blocks the draw and ads buttons, its end shows the won icon, and pressing the panel's
 * get button unblocks them. Subscriptions last only while the view is enabled.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <game/shop/AddedElement.h>
#include <game/shop/RandomButton.h>
#include <game/shop/Shop.h>
#include <game/shop/ShopView.h>

#include <algorithm>

namespace game {
namespace {

// Squared distance over all four channels, alpha included, which spares a square root; limits
// compared with it must be squared too.
float SqrDistance(engine::Color a, engine::Color b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}

// Moves each channel by the fraction t of its gap: from 0.2 towards 1.0 with t = 0.25 gives 0.4.
engine::Color LerpUnclamped(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void SetText(engine::Ref<engine::Text>& ref, const char* text) {
  if (engine::Text* label = ref.get()) label->SetText(text);
}

}  // namespace

void ShopView::Fields(engine::FieldVisitor& f) {
  f("_shop", _shop)("_randomHatButton", _randomHatButton)("_randomMonsterButton", _randomMonsterButton)(
      "_adsButton", _adsButton)("_addedElement", _addedElement)("_productType", _productType)(
      "_glormLevelType", _glormLevelType)("_glormTab", _glormTab)("_hatsTab", _hatsTab)("_openScale", _openScale)(
      "_closeScale", _closeScale)("_openTab", _openTab)("_closeTab", _closeTab);
}

void ShopView::OnEnabled() {
  if (Shop* shop = _shop.get()) {
    shop->HatTabOpened.Subscribe(this, &ShopView::OnHatTabOpened);
    shop->GlormTabOpened.Subscribe(this, &ShopView::OnGlormTabOpened);
    shop->RandomHatAnimationStarting.Subscribe(this, &ShopView::OnRandomHatAnimationStarting);
    // Hat and monster draws end in the same handler, since only the icon differs by then.
    shop->RandomHatAnimationEnded.Subscribe(this, &ShopView::OnRandomAnimationEnded);
    shop->RandomMonsterAnimationStarting.Subscribe(this, &ShopView::OnRandomMonsterAnimationStarting);
    shop->RandomMonsterAnimationEnded.Subscribe(this, &ShopView::OnRandomAnimationEnded);
    shop->Closed.Subscribe(this, &ShopView::OnClosed);
  }
  if (AddedElement* added = _addedElement.get()) added->GetButtonPressed.Subscribe(this, &ShopView::OnGetButtonPressed);
}

// Mirrors OnEnabled pair by pair; an event added there needs its counterpart here, or the view
// would stay subscribed while disabled.
void ShopView::OnDisabled() {
  if (Shop* shop = _shop.get()) {
    shop->HatTabOpened.Unsubscribe(this, &ShopView::OnHatTabOpened);
    shop->GlormTabOpened.Unsubscribe(this, &ShopView::OnGlormTabOpened);
    shop->RandomHatAnimationStarting.Unsubscribe(this, &ShopView::OnRandomHatAnimationStarting);
    shop->RandomHatAnimationEnded.Unsubscribe(this, &ShopView::OnRandomAnimationEnded);
    shop->RandomMonsterAnimationStarting.Unsubscribe(this, &ShopView::OnRandomMonsterAnimationStarting);
    shop->RandomMonsterAnimationEnded.Unsubscribe(this, &ShopView::OnRandomAnimationEnded);
    shop->Closed.Unsubscribe(this, &ShopView::OnClosed);
  }
  if (AddedElement* added = _addedElement.get()) added->GetButtonPressed.Unsubscribe(this, &ShopView::OnGetButtonPressed);
}

void ShopView::OnHatTabOpened() {
  if (RandomButton* button = _randomHatButton.get()) {
    button->Render(_shop->RandomHatPrice());
    button->Enable();
  }
  if (RandomButton* button = _randomMonsterButton.get()) button->Disable();
  ToggleButtonScale(_hatsTab.get(), _glormTab.get());
  SetText(_productType, Hats);
  // Hats carry no level type, so this clears the caption the monster tab may have left behind.
  SetText(_glormLevelType, "");
}

void ShopView::OnGlormTabOpened(LevelType levelType) {
  if (AddedElement* added = _addedElement.get()) added->Disable();
  if (RandomButton* button = _randomHatButton.get()) button->Disable();
  // The monster tab sells its own draw, when the scene has a button for it.
  if (RandomButton* button = _randomMonsterButton.get()) {
    button->Render(_shop->RandomMonsterPrice());
    button->Enable();
  }
  ToggleButtonScale(_glormTab.get(), _hatsTab.get());
  SetText(_productType, Monsters);
  // Every level type other than Air gets the ground caption.
  SetText(_glormLevelType, levelType == LevelType::Air ? OnlyAir : OnlyGround);
}

void ShopView::OnRandomHatAnimationStarting() {
  if (RandomButton* button = _randomHatButton.get()) {
    button->Render(_shop->RandomHatPrice());
    button->TurnOffInteractable();
  }
  // Ads stay blocked along with the draw button until OnGetButtonPressed, so neither can be
  // pressed while the draw plays or its result waits to be taken.
  SetAdsButtonInteractable(false);
}

void ShopView::OnRandomMonsterAnimationStarting() {
  if (RandomButton* button = _randomMonsterButton.get()) {
    button->Render(_shop->RandomMonsterPrice());
    button->TurnOffInteractable();
  }
  SetAdsButtonInteractable(false);
}

// Shows the won item but leaves the buttons blocked; they come back when the player presses the
// get button.
void ShopView::OnRandomAnimationEnded(const std::string& icon) {
  if (AddedElement* added = _addedElement.get()) {
    added->Render(icon);
    added->Enable();
  }
}

void ShopView::OnClosed() {
  if (AddedElement* added = _addedElement.get()) added->Disable();
  if (RandomButton* button = _randomHatButton.get()) button->TurnOnInteractable();
}

void ShopView::OnGetButtonPressed() {
  // Both draw animations are switched off and both draw buttons restored, because this event does
  // not tell which kind of draw was running.
  if (Shop* shop = _shop.get()) {
    shop->TurnOffShowAnimationRandomHat();
    shop->TurnOffShowAnimationRandomMonster();
  }
  if (RandomButton* button = _randomHatButton.get()) button->TurnOnInteractable();
  if (RandomButton* button = _randomMonsterButton.get()) button->TurnOnInteractable();
  SetAdsButtonInteractable(true);
}

void ShopView::SetAdsButtonInteractable(bool on) {
  if (engine::Button* ads = _adsButton.get()) ads->SetInteractable(on);
}

// Starts easing `open` to the open look and `close` to the closed one, replacing an easing still
// under way.
void ShopView::ToggleButtonScale(engine::UIImage* open, engine::UIImage* close) {
  // Without this stop, a quick tab change would leave two routines pulling the same images towards
  // opposite looks.
  if (_toggleCoroutine) StopRoutine(_toggleCoroutine);
  _toggleCoroutine = {};
  // With an image missing or the view inactive no new easing starts, and the images keep whatever
  // look the stopped one had reached.
  if (!open || !close || !isActiveAndEnabled()) return;
  _toggleCoroutine = StartRoutine(Toggle(open, close));
}

// Takes references instead of raw pointers because the routine lives across frames: both are
// resolved again on every pass, and the loop ends if either image has gone.
engine::Routine ShopView::Toggle(engine::Ref<engine::UIImage> open, engine::Ref<engine::UIImage> close) {
  while (true) {
    engine::UIImage* o = open.get();
    engine::UIImage* c = close.get();
    if (!o || !c) break;
    engine::Transform* ot = o->transform();
    engine::Transform* ct = c->transform();
    // All four values must have arrived before the loop ends. The limit is on squared distance, so
    // 1e-10 means within 0.00001 of the target.
    if (SqrDistance(o->color(), _openTab) < 1e-10f && (ot->localScale() - _openScale).sqrMagnitude() < 1e-10f &&
        SqrDistance(c->color(), _closeTab) < 1e-10f && (ct->localScale() - _closeScale).sqrMagnitude() < 1e-10f)
      break;
    // The share of the remaining gap covered this frame, so the motion starts fast and slows down:
    // at 0.25 a gap of 1 shrinks to 0.75, then 0.5625. Progress is kept in the images themselves,
    // so a new toggle continues from their current look.
    const float t = ToggleSpeed * engine::Time::deltaTime();
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    o->SetColor(LerpUnclamped(o->color(), _openTab, t));
    ot->SetLocalScale(engine::Vector3::Lerp(ot->localScale(), _openScale, clamped));
    c->SetColor(LerpUnclamped(c->color(), _closeTab, t));
    ct->SetLocalScale(engine::Vector3::Lerp(ct->localScale(), _closeScale, clamped));
    co_await engine::NextFrame();
  }
  // Drops the handle of the finished routine, so that the next toggle has nothing to stop.
  _toggleCoroutine = {};
}

}  // namespace game

using game::ShopView;
ENGINE_REGISTER_COMPONENT(ShopView)
