/*
 * Builds two pieces of interface as node trees: the pair of upgrade cards, and the earned
 * monster's progress card with its unlock menu. In each piece the visible widgets come first and
 * the component that drives them last, because it is wired with references to them. The caller
 * passes in the wallet and ads settings components and gets handles back for further wiring. The
 * unlock menu's animations are written separately by WriteUnlockMenuAnimator; the two halves meet
 * through the controller's asset path and the child name "Panel".
 */
#include "UpgradeWidgets.h"

#include "AnimatorDesc.h"
#include "Catalogues.h"
#include "Fighters.h"

#include <string>

namespace contentgen {
namespace {

constexpr const char* Panel = "ui/sprites/panel";
// Laid out until the earned monster's own icon is put in.
constexpr const char* RewardIcon = "ui/sprites/crown";

// Both anchors are the same point, so `size` is the element's real size whatever the parent
// measures. The pivot is not written and stays at the component's default.
Comp& Rect(Node& node, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
  return node.Add("RectTransform").Set("_anchorMin", V2(anchor)).Set("_anchorMax", V2(anchor))
      .Set("_anchoredPosition", V2(position)).Set("_sizeDelta", V2(size));
}

Comp& Stretch(Node& node) { return node.Add("RectTransform").Set("_anchorMin", V2({0, 0})).Set("_anchorMax", V2({1, 1})); }

// Raycasts are off so that a tap on the text reaches the button graphic behind it; Icon does the
// same.
Comp& Label(Node& node, const std::string& text, int size, const Json& color = Rgba(1, 1, 1)) {
  return node.Add("Text").Set("_text", text).Set("_fontSize", size).Set("_alignment", 4).Set("_bold", true)
      .Set("_color", color).Set("_raycastTarget", false);
}

Comp& Icon(Node& node, const std::string& sprite) {
  return node.Add("UIImage").Set("_sprite", sprite).Set("_preserveAspect", true).Set("_raycastTarget", false);
}

/// A card that is one button: title, icon, level, and the price line (coin or video icon).
Node& AddUpgradeButton(Node& slot, const char* name, const char* title, const char* icon, float x, const Json& color,
                       Comp& adsSettings, bool shown) {
  Node& card = slot.Child(name);
  // A hidden card is still built in full, so the references to it and to its parts hold and it can
  // be switched on later.
  if (!shown) card.Inactive();
  Rect(card, {0.5f, 0.5f}, {x, 0}, {200, 230});
  // The one image of the card that keeps its raycasts: it is the button's target graphic, and the
  // parts on top let taps through.
  Comp& background = card.Add("UIImage").Set("_sprite", Panel).Set("_type", 1).Set("_color", color);
  Comp& button = card.Add("Button").Set("_targetGraphic", background.Ref());

  Node& caption = card.Child("Title");
  Rect(caption, {0.5f, 1}, {0, -24}, {190, 36});
  Label(caption, title, 30);
  Node& picture = card.Child("Icon");
  Rect(picture, {0.5f, 1}, {0, -74}, {60, 60});
  Icon(picture, icon);
  Node& level = card.Child("Level");
  Rect(level, {0.5f, 1}, {0, -122}, {190, 32});
  Comp& levelText = Label(level, "Level 1", 26, Rgba(1, 1, 0.85f));

  // The price line: a dark strip along the card's foot.
  Node& bottom = card.Child("Bottom");
  Rect(bottom, {0.5f, 0}, {0, 36}, {180, 52});
  bottom.Add("UIImage").Set("_sprite", Panel).Set("_type", 1).Set("_color", Rgba(0.08f, 0.1f, 0.22f, 0.7f))
      .Set("_raycastTarget", false);
  Node& price = bottom.Child("Price");
  Rect(price, {0.5f, 0.5f}, {20, 0}, {120, 48});
  Comp& priceText = Label(price, "60", 32);
  Node& coin = bottom.Child("Coin");
  Rect(coin, {0.5f, 0.5f}, {-58, 0}, {38, 38});
  Icon(coin, "ui/sprites/coin");
  // Shares its place with the coin, so just one of the two should be active at a time; the card
  // starts with the coin.
  Node& video = bottom.Child("Video").Inactive();
  Rect(video, {0.5f, 0.5f}, {-58, 0}, {42, 42});
  Icon(video, "ui/sprites/video");

  // The coin and the video are passed as nodes, while the texts and the button are passed as
  // components.
  card.Add("UpgradeButtonView")
      .Set("_adsSettings", adsSettings.Ref())
      .Set("_upgradesText", levelText.Ref())
      .Set("_bottomText", priceText.Ref())
      .Set("_bottomCoinImage", coin.Ref())
      .Set("_bottomAdImage", video.Ref())
      .Set("_button", button.Ref());
  return card;
}

// The caller gives `node` its rectangle; this adds the plate, the button and a label stretched
// over it. No click call is set here, so the returned button is what the caller wires.
Comp& AddTextButton(Node& node, const std::string& text, int size, const Json& color) {
  Comp& image = node.Add("UIImage").Set("_sprite", Panel).Set("_type", 1).Set("_color", color);
  Comp& button = node.Add("Button").Set("_targetGraphic", image.Ref());
  Node& label = node.Child("Text");
  Stretch(label);
  Label(label, text, size);
  return button;
}

}  // namespace

// The cards are 200 wide and sit at -235 and 235, which leaves 270 free between them. `shown`
// applies to both cards; the initializer goes on the slot itself, so it stays outside the cards
// that may be inactive.
UpgradeButtons AddUpgradeButtons(Node& slot, Comp& wallet, Comp& adsSettings, bool shown) {
  Node& force = AddUpgradeButton(slot, "Force", "Power", "ui/sprites/arrow", -235, Rgba(0.95f, 0.45f, 0.2f),
                                 adsSettings, shown);
  Node& coins = AddUpgradeButton(slot, "Coins", "Coins", "ui/sprites/coin", 235, Rgba(0.2f, 0.6f, 0.95f),
                                 adsSettings, shown);
  slot.Add("UpgradeButtonViewsInitializer")
      .Set("_moneyInitializer", wallet.Ref())
      .Set("_forceMultiplierUpgrade", force.Ref())
      .Set("_coinMultiplierUpgrade", coins.Ref());
  return {force, coins};
}

// Puts everything under one stretched "NewMonster" node: the unlockers, the progress card and the
// full-screen menu. `nextCalls` may be null; the Next button is returned either way, so its click
// can also be wired afterwards.
UnlockProgress AddUnlockProgress(Node& slot, Comp& adsSettings, const Json& nextCalls) {
  Node& root = slot.Child("NewMonster");
  Stretch(root);
  // Ground first: once it is owned, the wins count towards the air monster.
  Node& unlockers = root.Child("Unlockers");
  // Both unlockers are the same component type on one node, so only the references handed to
  // NewMonster below tell the first from the second. Swapping them there would swap the order of
  // the rewards.
  Comp& first = unlockers.Add("GlormUnlocker")
                    .Set("_glorm", EarnedGroundGlormPath)
                    .Set("_levelsForUnlock", 3)
                    .Set("_glormProducts", GlormProductsPath);
  Comp& second = unlockers.Add("GlormUnlocker")
                     .Set("_glorm", EarnedAirGlormPath)
                     .Set("_levelsForUnlock", 4)
                     .Set("_glormProducts", GlormProductsPath);

  // The progress card, low on the screen, under the win text.
  Node& card = root.Child("Progress");
  // Kept because EmergenceAnimation below takes this rectangle as its panel.
  Comp& cardRect = Rect(card, {0.5f, 0}, {0, 440}, {520, 460});
  card.Add("UIImage").Set("_sprite", Panel).Set("_type", 1).Set("_color", Rgba(0.1f, 0.12f, 0.25f, 0.85f));
  Node& caption = card.Child("Title");
  Rect(caption, {0.5f, 1}, {0, -40}, {480, 50});
  Label(caption, "New monster", 40, Rgba(1, 0.9f, 0.3f));
  Node& back = card.Child("BackIcon");
  Rect(back, {0.5f, 0.5f}, {0, 50}, {170, 170});
  Comp& backImage = Icon(back, RewardIcon).Set("_color", Rgba(0.3f, 0.3f, 0.4f, 0.9f));
  Node& fill = card.Child("Icon");
  Rect(fill, {0.5f, 0.5f}, {0, 50}, {170, 170});
  // Same sprite and rectangle as the dim BackIcon, and added after it so that it draws on top. At
  // a fill of 0 only the dim icon shows; as the amount grows the bright one covers it. Change the
  // size or place of both together, or they no longer line up.
  Comp& fillImage = Icon(fill, RewardIcon).Set("_type", 2).Set("_fillMethod", 1).Set("_fillOrigin", 0).Set("_fillAmount", 0.0f);
  Node& percent = card.Child("Percent");
  Rect(percent, {0.5f, 0}, {0, 130}, {300, 56});
  Comp& percentText = Label(percent, "0%", 46);
  Node& next = card.Child("Next").Inactive();
  Rect(next, {0.5f, 0}, {0, 55}, {180, 70});
  Comp& nextButton = AddTextButton(next, "Next", 34, Rgba(0.3f, 0.75f, 0.3f));
  // A null list leaves _onClick unwritten instead of writing a null into it.
  if (!nextCalls.is_null()) nextButton.Set("_onClick", nextCalls);
  Comp& progress = card.Add("NewGlormProgress")
                       .Set("_nextButton", nextButton.Ref())
                       .Set("_backgroundIcon", backImage.Ref())
                       .Set("_icon", fillImage.Ref())
                       .Set("_progressPercentText", percentText.Ref())
                       .Set("_fillDuration", 0.8f);

  // The unlock menu over the whole screen; its dim background takes every touch.
  Node& menu = root.Child("UnlockMenu").Inactive();
  Stretch(menu);
  menu.Add("UIImage").Set("_color", Rgba(0, 0, 0, 0.6f));
  menu.Add("Animator").Set("_controller", NewGlormMenuAnimatorPath);
  // The clips in WriteUnlockMenuAnimator find this child by the name "Panel", seen from the
  // Animator on the menu node. Renaming it or nesting it deeper needs the same change in the
  // curves.
  Node& dialog = menu.Child("Panel");
  Rect(dialog, {0.5f, 0.5f}, {0, 40}, {580, 700});
  dialog.Add("UIImage").Set("_sprite", Panel).Set("_type", 1).Set("_color", Rgba(0.12f, 0.14f, 0.3f, 0.95f));
  Node& heading = dialog.Child("Title");
  Rect(heading, {0.5f, 1}, {0, -60}, {540, 60});
  Label(heading, "New monster!", 52, Rgba(1, 0.9f, 0.3f));
  Node& icon = dialog.Child("Icon");
  Rect(icon, {0.5f, 0.5f}, {0, 60}, {260, 260});
  Comp& iconImage = Icon(icon, RewardIcon);
  Node& get = dialog.Child("Get").Inactive();
  Rect(get, {0.5f, 0}, {0, 170}, {360, 100});
  Comp& getButton = AddTextButton(get, "Get it", 44, Rgba(0.3f, 0.75f, 0.3f));
  Node& getVideo = get.Child("Video");
  Rect(getVideo, {0, 0.5f}, {50, 0}, {56, 56});
  Icon(getVideo, "ui/sprites/video");
  Node& skip = dialog.Child("Skip");
  Rect(skip, {0.5f, 0}, {0, 70}, {260, 60});
  Comp& skipButton = AddTextButton(skip, "No, thanks", 30, Rgba(0.3f, 0.3f, 0.4f, 0.8f));
  Comp& unlockMenu = menu.Add("NewGlormMenu")
                         .Set("_icon", iconImage.Ref())
                         .Set("_skipButton", skipButton.Ref())
                         .Set("_getButton", getButton.Ref())
                         .Set("_timeBeforeShowSkipButton", 3.0f);

  root.Add("EmergenceAnimation").Set("_showSide", 3).Set("_panel", cardRect.Ref()).Set("_duration", 0.35f);
  // Added last, since it ties together both unlockers, the menu and the progress card. It sits on
  // the root and not on the menu, which starts inactive.
  Comp& newMonster = root.Add("NewMonster")
                         .Set("_monsterUnlocker", first.Ref())
                         .Set("_secondMonsterUnlocker", second.Ref())
                         .Set("_newMonsterMenu", unlockMenu.Ref())
                         .Set("_newMonsterProgress", progress.Ref())
                         .Set("_unlockForAds", true)
                         .Set("_adsSettings", adsSettings.Ref());
  return {newMonster, nextButton};
}

void WriteUnlockMenuAnimator(ContentWriter& out) {
  using namespace anim;
  // The panel pops in: from 0.6 it overshoots to 1.06 at 0.18 and settles at 1 when the clip ends
  // at 0.25. The x and y curves carry the same keys, so edit them as a pair to keep the panel from
  // being squashed.
  Json shown = Clip("Shown", 0.25f, false,
                    {Curve("Panel", "localScale.x", {{0, 0.6f}, {0.18f, 1.06f}, {0.25f, 1}}),
                     Curve("Panel", "localScale.y", {{0, 0.6f}, {0.18f, 1.06f}, {0.25f, 1}})});
  // The event comes at 0.19, just inside the 0.2 clip, when the panel has shrunk almost to
  // nothing. If the clip is shortened, the event has to move with it to stay within its length.
  Json hide = Clip("Hide", 0.2f, false,
                   {Curve("Panel", "localScale.x", {{0, 1}, {0.2f, 0}}), Curve("Panel", "localScale.y", {{0, 1}, {0.2f, 0}})},
                   {Event(0.19f, "DisablePanel")});
  // Written to the same path the menu's Animator names as its controller. The parameter list is
  // empty and the states get only a name and a clip, so nothing here leads from Shown to Hide.
  out.Asset(NewGlormMenuAnimatorPath, "AnimatorControllerAsset",
            Controller("NewGlormMenu", {}, {shown, hide}, {Layer("Base", "Shown", {State("Shown", "Shown"), State("Hide", "Hide")})}));
}

}  // namespace contentgen
