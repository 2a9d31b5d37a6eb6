/*
 * Builds the two object trees the overlay switches on and off, a banner strip and a full-screen
 * ad, and hands back references to the parts that are used later. Both builders put the graphic
 * and the tap button on the root, hang centred labels below it, and deactivate the root once the
 * tree is complete. Layout goes through one helper that sets anchors, pivot, size and position.
 */
#include "OverlayViews.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/ui/Button.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>

#include <string>

namespace engine {
namespace {

constexpr Color BannerColor = Color::Hex(0xf2c14e);
constexpr Color BannerTextColor = Color::Hex(0x20243a);
constexpr Color CountdownColor = Color::Hex(0xf2c14e);
constexpr Color CloseColor = Color::Hex(0xeeeef2);
constexpr Color CloseTextColor = Color::Hex(0x20243a);

// Reuses the RectTransform if the object already has one, so it can run after other components
// were added.
RectTransform* Place(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                     Vector2 size) {
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

RectTransform* Stretch(GameObject* go, Vector2 anchorMin = {0, 0}, Vector2 anchorMax = {1, 1}) {
  return Place(go, anchorMin, anchorMax, {0.5f, 0.5f}, {}, {});
}

// Labels never take pointers: a tap goes through them to the button or panel behind.
Text* Label(GameObject* go, std::string text, int size, Color color, bool bold) {
  auto* t = go->AddComponent<Text>();
  t->SetText(std::move(text));
  t->SetFontSize(size);
  t->SetBold(bold);
  t->SetColor(color);
  t->SetAlignment(TextAnchor::MiddleCenter);
  t->SetRaycastTarget(false);
  return t;
}

// The panel and the banner are buttons only to hear taps; they keep their colour when pressed.
void Untinted(Button* b) {
  ColorBlock plain;
  plain.pressed = plain.disabled = Color::white();
  b->SetColors(plain);
}

}  // namespace

BannerView BuildBannerView(Transform* canvas) {
  BannerView v;
  GameObject* root = GameObject::Create("Banner", canvas);
  v.root = root;
  auto* image = root->AddComponent<UIImage>();
  image->SetColor(BannerColor);
  // Only a starting value: both anchors have y 0 and the size is zero, so the strip has no height
  // until the overlay places it from a real layout.
  v.rect = Stretch(root, {0, 0}, {1, 0});
  v.button = root->AddComponent<Button>();
  Untinted(v.button.get());

  GameObject* label = GameObject::Create("Label", root->transform());
  v.label = Label(label, "Test banner", 32, BannerTextColor, true);
  v.label->SetBestFit(true, 10, 40);
  Stretch(label);
  root->SetActive(false);
  return v;
}

FullScreenView BuildFullScreenView(Transform* canvas) {
  FullScreenView v;
  GameObject* root = GameObject::Create("FullScreenAd", canvas);
  v.root = root;
  v.panel = root->AddComponent<UIImage>();
  Stretch(root);
  v.panelButton = root->AddComponent<Button>();
  Untinted(v.panelButton.get());

  GameObject* title = GameObject::Create("Title", root->transform());
  v.title = Label(title, "", 56, Color::white(), true);
  Stretch(title, {0.05f, 0.55f}, {0.95f, 0.68f});

  GameObject* countdown = GameObject::Create("Countdown", root->transform());
  v.countdown = Label(countdown, "", 40, CountdownColor, false);
  Stretch(countdown, {0.05f, 0.45f}, {0.95f, 0.53f});

  GameObject* close = GameObject::Create("Close", root->transform());
  close->AddComponent<UIImage>()->SetColor(CloseColor);
  // Anchors and pivot all sit at the top right corner, so -28, -28 moves the 88-unit square
  // inwards from both edges.
  Place(close, {1, 1}, {1, 1}, {1, 1}, {-28, -28}, {88, 88});
  v.close = close->AddComponent<Button>();
  GameObject* mark = GameObject::Create("Label", close->transform());
  Label(mark, "X", 48, CloseTextColor, true);
  Stretch(mark);

  root->SetActive(false);
  return v;
}

}  // namespace engine
