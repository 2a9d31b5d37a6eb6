#include "Canvases.h"

#include "AnimatorDesc.h"
#include "Hud.h"
#include "UiDesc.h"
#include "UpgradeWidgets.h"

#include <string>

namespace contentgen {
namespace {

using engine::Vector2;

Json White() { return Rgba(1, 1, 1); }

Comp& Icon(Node& n, const std::string& sprite) {
  return n.Add("UIImage").Set("_sprite", "ui/sprites/" + sprite).Set("_preserveAspect", true).Set("_raycastTarget", false);
}
Comp& Label(Node& n, const std::string& text, int size, Json color = White()) {
  return n.Add("Text").Set("_text", text).Set("_fontSize", size).Set("_alignment", 4).Set("_bold", true)
      .Set("_color", std::move(color)).Set("_raycastTarget", false);
}
/// A label filling its parent.
Comp& FillLabel(Node& parent, const std::string& name, const std::string& text, int size) {
  Node& n = parent.Child(name);
  Fill(n);
  return Label(n, text, size);
}

void CanvasRoot(Node& root, int sortingOrder) {
  root.Add("RectTransform");
  root.Add("Canvas").Set("_sortingOrder", sortingOrder);
  root.Add("CanvasScaler").Set("_referenceResolution", V2({720, 1280})).Set("_matchWidthOrHeight", 0.5f);
}

struct ButtonParts {
  Node& node;
  Comp& button;
};

/// A tinted plate that is a button, with a label and an optional icon at its left.
ButtonParts AddButton(Node& parent, const std::string& name, const std::string& text, Json color, Vector2 at, Vector2 pos,
                      Vector2 size, const char* icon = nullptr) {
  Node& n = parent.Child(name);
  Place(n, at, pos, size);
  Comp& image = Plate(n, std::move(color), true);
  Comp& button = n.Add("Button").Set("_targetGraphic", image.Ref());
  if (icon) {
    Node& i = n.Child("Icon");
    Rect(i, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {18, 0}, {size.y - 28, size.y - 28});
    Icon(i, icon);
  }
  Node& l = n.Child("Label");
  Rect(l, {0, 0}, {1, 1}, {0.5f, 0.5f}, {icon ? (size.y - 28) * 0.5f : 0.0f, 0}, {icon ? -(size.y - 4) : 0.0f, 0});
  Label(l, text, 44);
  return {n, button};
}

/// A button that plays a rewarded video: the plate and the button, with the video icon and
/// `caption` (or the no-signal look) drawn by its ButtonWithAd, which is returned in `look`.
ButtonParts AddAdButton(Node& parent, const std::string& name, const std::string& caption, Json color, Vector2 at,
                        Vector2 pos, Vector2 size, Comp*& look) {
  Node& n = parent.Child(name);
  Place(n, at, pos, size);
  Comp& image = Plate(n, std::move(color), true);
  Comp& button = n.Add("Button").Set("_targetGraphic", image.Ref());
  look = &AddRewardedButtonLook(n, caption);
  return {n, button};
}

Json Green() { return Rgba(0.24f, 0.72f, 0.33f); }
Json Blue() { return Rgba(0.22f, 0.5f, 0.95f); }

/// A slide-in panel: the menu and its animation on `n`, which stays active; `rect` is the
/// panel that slides. A panel hidden in start is laid out inactive, so that nothing of it
/// takes a touch in the scene's first frame, before the animation puts it away.
Comp& SlidingPanel(Node& n, const std::string& menuType, int side, bool hideInStart, Comp& rect) {
  n.Add("EmergenceAnimation").Set("_showSide", side).Set("_panel", rect.Ref()).Set("_duration", 0.3f)
      .Set("_hideInStart", hideInStart);
  return n.Add(menuType);
}

constexpr int Top = 2, Bottom = 3;

// ---- The level canvas ----------------------------------------------------------------

void AddStartMenu(Node& canvas, const LevelCanvasInputs& in, LevelCanvases& out) {
  Node& menu = canvas.Child("StartMenu");
  Comp& rect = Fill(menu);
  // The full-screen clear image takes the first touch; the run starts as the finger goes
  // down, so that the same touch goes on to steer.
  menu.Add("UIImage").Set("_color", Rgba(1, 1, 1, 0));
  Comp& start = SlidingPanel(menu, "StartMenu", Bottom, false, rect);
  out.startMenu = &start;
  // The plugin's cross-promotion spot shows while this menu waits for the first touch.
  menu.Add("CrossPromoOnStartMenu").Set("_levelEvents", in.levelEvents.Ref());

  Node& top = menu.Child("TopPanel");
  // Below the plates of the top row and the growth bar under them.
  Rect(top, {0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {0, 110});
  top.Add("HideOnLevelStart");
  Node& plate = top.Child("LevelPlate");
  Place(plate, {0.5f, 0.5f}, {0, 0}, {420, 96});
  Plate(plate, Glass());
  // The real level number ("Level {0}"); a long one ("Level 12 - Bonus") shrinks to fit.
  Node& levelLabel = plate.Child("LevelLabel");
  Fill(levelLabel);
  Comp& labelText = Label(levelLabel, "", 60).Set("_bestFit", true).Set("_minSize", 30).Set("_maxSize", 60);
  levelLabel.Add("LevelNumberText").Set("_text", labelText.Ref()).Set("_format", in.levelLabel);

  Node& strip = menu.Child("LevelStrip");
  Rect(strip, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -270}, {620, 120});
  strip.Add("HideOnLevelStart");
  out.levelStrip = &strip;

  Node& toggles = menu.Child("Toggles");
  Rect(toggles, {0, 1}, {0, 1}, {0, 1}, {20, -405}, {240, 100});
  out.toggles = &toggles;

  // Under the toggles, clear of the cross-promotion spot on the right; a tap here opens the
  // shop instead of starting the run.
  ButtonParts shop = AddButton(menu, "ShopButton", "Shop", Rgba(0.95f, 0.55f, 0.15f), {0, 1}, {125, -560}, {210, 90},
                               "crown");
  shop.node.Add("HideOnLevelStart");
  shop.button.Set("_onClick", Calls(in.sceneLoader, "LoadShop"));
  out.shopButton = &shop.node;

  Node& upgrades = menu.Child("UpgradeButtons");
  Rect(upgrades, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 400}, {670, 230});
  upgrades.Add("HideOnLevelStart");
  out.upgradeButtons = &upgrades;
  // Hidden until the start menu reveals them after two paid wins.
  UpgradeButtons buttons = AddUpgradeButtons(upgrades, in.wallet, in.adsSettings, false);
  out.upgradeButton[0] = &buttons.force;
  out.upgradeButton[1] = &buttons.coins;

  Node& hand = menu.Child("TutorialHand").Inactive();
  Fill(hand);
  out.tutorialHand = &hand;

  // Spans the screen area the banner leaves free, so the hint below rises above the banner.
  Node& bottom = menu.Child("BottomPanel");
  Comp& bottomRect = Fill(bottom);
  bottom.Add("AdsSizeAdapter").Set("_target", bottomRect.Ref());
  Node& hint = bottom.Child("StartHint");
  Rect(hint, {0, 0}, {1, 0}, {0.5f, 0}, {0, 90}, {0, 330});
  hint.Add("HideOnLevelStart");
  Node& handIcon = hint.Child("Hand");
  Rect(handIcon, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {170, 170});
  Icon(handIcon, "hand");
  Node& tapPlate = hint.Child("TapPlate");
  Rect(tapPlate, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {440, 110});
  Plate(tapPlate, Glass());
  FillLabel(tapPlate, "TapText", "Tap to start", 64);

  start.Set("_levelEvents", in.levelEvents.Ref())
      .Set("_startLevelHandler", in.startLevelHandler.Ref())
      .Set("_levelInitializer", in.levelInitializer.Ref())
      .Set("_buttonsUpgrade", Json::array({out.upgradeButton[0]->Ref(), out.upgradeButton[1]->Ref()}))
      .Set("_tutorialHand", hand.Ref());
}

/// The run panel: empty for now, the HUD's run views go into its "Panel".
Comp& AddRunMenu(Node& canvas) {
  Node& run = canvas.Child("RunMenu");
  Fill(run);
  Comp& rect = Fill(run.Child("Panel").Inactive());
  return SlidingPanel(run, "BaseMenu", Top, true, rect);
}

Comp& AddFightMenu(Node& canvas) {
  Node& fight = canvas.Child("FightMenu");
  Fill(fight);
  Node& panel = fight.Child("Panel").Inactive();
  Comp& panelRect = Rect(panel, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 300}, {520, 110});
  Plate(panel, Glass());
  FillLabel(panel, "Hint", "Tap fast to punch!", 50);
  Node& finish = fight.Child("FinishHim").Inactive();
  Place(finish, {0.5f, 0}, {0, 360}, {520, 130});
  Plate(finish, Rgba(0.85f, 0.2f, 0.2f, 0.85f));
  FillLabel(finish, "Text", "Finish him!", 64);
  fight.Add("EmergenceAnimation").Set("_showSide", Bottom).Set("_panel", panelRect.Ref()).Set("_duration", 0.3f);
  return fight.Add("FightMenu").Set("_panel", panel.Ref()).Set("_finishHim", finish.Ref());
}

Comp& AddEndPlatformMenu(Node& canvas) {
  Node& platform = canvas.Child("EndPlatformMenu").Inactive();
  Place(platform, {0.5f, 0}, {0, 300}, {520, 110});
  Plate(platform, Glass());
  FillLabel(platform, "Hint", "Eat to grow!", 50);
  platform.Add("Animator").Set("_controller", EndPlatformMenuAnimatorPath);
  return platform.Add("EndPlatformMenu");
}

// ---- The end-of-level canvas ---------------------------------------------------------

void AddWinMenu(Node& canvas, const LevelCanvasInputs& in, LevelCanvases& out) {
  Node& menu = canvas.Child("WinMenu");
  Fill(menu);
  Comp& win = menu.Add("WinMenu");
  Comp& view = menu.Add("WinMenuView");
  out.winMenu = &win;

  Node& panel = menu.Child("WinPanel").Inactive();
  Fill(panel);
  // Dims the city behind the pay-out so the panel reads against any scene.
  Node& dim = panel.Child("Dim");
  Fill(dim);
  dim.Add("UIImage").Set("_color", Rgba(0.02f, 0.02f, 0.06f, 0.4f)).Set("_raycastTarget", false);
  Node& text = panel.Child("WinText").Inactive();
  Place(text, {0.5f, 1}, {0, -250}, {660, 120});
  Comp& winText = Label(text, "Level complete!", 72, Rgba(1, 0.86f, 0.3f));


  Node& money = panel.Child("MoneyPanel");
  Place(money, {0.5f, 0.5f}, {0, -10}, {420, 130});
  Plate(money, Glass());
  Node& coin = money.Child("Coin");
  Rect(coin, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {26, 0}, {92, 92});
  Icon(coin, "coin");
  Node& amount = money.Child("Amount");
  Rect(amount, {0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-130, 0});
  Comp& added = Label(amount, "+0", 76);
  Node& coins = money.Child("CoinFlight");
  Fill(coins);
  out.payoutCoins = &coins;

  Comp* multiplyLook = nullptr;
  ButtonParts multiply =
      AddAdButton(panel, "MultiplyButton", "Double it", Green(), {0.5f, 0.5f}, {0, -200}, {440, 130}, multiplyLook);
  multiply.node.Inactive();
  multiply.button.Set("_onClick", Calls(win, "ShowRewardForMultiply"));

  Node& next = panel.Child("NextLevel");
  Place(next, {0.5f, 0.5f}, {0, -360}, {440, 120});
  Node& timer = next.Child("Timer").Inactive();
  Fill(timer);
  Comp& timerText = Label(timer, "skip in (3)", 40, Rgba(1, 1, 1, 0.85f));
  ButtonParts nextButton = AddButton(next, "NextButton", "Next level", Blue(), {0.5f, 0.5f}, {0, 0}, {440, 120});
  nextButton.node.Inactive();
  nextButton.button.Set("_onClick", Calls(win, "OnNextLevel"));
  Comp& nextLevel = next.Add("NextLevelButton").Set("_timerText", timerText.Ref()).Set("_nextLevelButton",
                                                                                       nextButton.button.Ref());

  win.Set("_moneyInitializer", in.wallet.Ref())
      .Set("_moneyOnLevel", in.levelMoney.Ref())
      .Set("_sceneLoader", in.sceneLoader.Ref())
      .Set("_addedMoney", added.Ref());
  if (in.moneyMultiplier) win.Set("_moneyMultiplier", in.moneyMultiplier->Ref());
  view.Set("_winMenu", win.Ref())
      .Set("_winMenuPanel", panel.Ref())
      .Set("_addedMoney", money.Ref())
      .Set("_winText", winText.Ref())
      .Set("_multiplyButton", multiply.button.Ref())
      .Set("_multiplyButtonAd", multiplyLook->Ref())
      .Set("_nextLevelButton", nextLevel.Ref())
      .Set("_pauseBeforeShowMultiplyButton", 0.8f)
      .Set("_timeBeforeShowNextButton", 3);
}

void AddLoseMenu(Node& canvas, const LevelCanvasInputs& in, Comp& reviver, LevelCanvases& out) {
  // Behind the panel and not sliding with it; it never takes a touch.
  Node& blackout = canvas.Child("Blackout");
  Fill(blackout);
  blackout.Add("UIImage").Set("_color", Rgba(0.02f, 0.02f, 0.06f, 0)).Set("_raycastTarget", false);
  blackout.Add("AnimatedAlpha");
  Comp& dim = blackout.Add("Animator").Set("_controller", BlackoutAnimatorPath);

  Node& root = canvas.Child("LoseMenu");
  Fill(root);
  Node& menu = root.Child("Panel").Inactive();
  Comp& rect = Fill(menu);
  Comp& lose = SlidingPanel(root, "LoseMenu", Top, true, rect);
  out.loseMenu = &lose;

  Node& title = menu.Child("Title");
  Place(title, {0.5f, 1}, {0, -300}, {660, 120});
  Label(title, "Knocked out!", 76, Rgba(1, 0.45f, 0.35f));
  Comp* reviveLook = nullptr;
  ButtonParts revive =
      AddAdButton(menu, "ReviveButton", "Revive", Green(), {0.5f, 0.5f}, {0, -40}, {440, 140}, reviveLook);
  Node& timer = menu.Child("ReviveTimer");
  Place(timer, {0.5f, 0.5f}, {0, -160}, {440, 70});
  Comp& timerText = Label(timer, "skip in (5)", 40, Rgba(1, 1, 1, 0.85f));
  ButtonParts again = AddButton(menu, "AgainButton", "Try again", Blue(), {0.5f, 0.5f}, {0, -300}, {440, 120});
  again.node.Inactive();

  lose.Set("_sceneLoader", in.sceneLoader.Ref())
      .Set("_glormReviver", reviver.Ref())
      .Set("_againButton", again.button.Ref())
      .Set("_reviveButton", revive.button.Ref())
      .Set("_reviveButtonAd", reviveLook->Ref())
      .Set("_reviteText", timerText.Ref())
      .Set("_blackout", dim.Ref())
      .Set("_timeBeforeShowAgainButton", 5);
}

}  // namespace

void WriteCanvasAnimators(ContentWriter& out) {
  using namespace anim;
  const std::string a = "AnimatedAlpha.alpha";
  // The new scene opens out of black; StartFade darkens it again over one second.
  out.Asset(FadeAnimatorPath, "AnimatorControllerAsset",
            Controller("Fade", {Param("StartFade", "Trigger")},
                       {Clip("Reveal", 0.4f, false, {Curve("", a, {{0, 1}, {0.4f, 0}})}),
                        Clip("Clear", 1.0f, true, {Curve("", a, {{0, 0}, {1, 0}})}),
                        Clip("Darken", 1.0f, false, {Curve("", a, {{0, 0}, {0.8f, 1}, {1, 1}})})},
                       {Layer("Base", "Reveal", {State("Reveal", "Reveal", {After("Clear", 1.0f, 0)}),
                                                 State("Clear", "Clear"), State("Darken", "Darken")},
                              {To("Darken", {If("StartFade")}, 0)})}));
  out.Asset(BlackoutAnimatorPath, "AnimatorControllerAsset",
            Controller("Blackout", {Param("Show", "Trigger"), Param("Hide", "Trigger")},
                       {Clip("Hidden", 1.0f, true, {Curve("", a, {{0, 0}, {1, 0}})}),
                        Clip("Shown", 0.3f, false, {Curve("", a, {{0, 0}, {0.3f, 0.6f}})}),
                        Clip("Hiding", 0.3f, false, {Curve("", a, {{0, 0.6f}, {0.3f, 0}})})},
                       {Layer("Base", "Hidden",
                              {State("Hidden", "Hidden", {To("Shown", {If("Show")}, 0)}),
                               State("Shown", "Shown", {To("Hiding", {If("Hide")}, 0)}),
                               State("Hiding", "Hiding", {To("Shown", {If("Show")}, 0), After("Hidden", 1.0f, 0)})})}));
  // The panel shrinks away, and the clip's last moment deactivates it.
  out.Asset(EndPlatformMenuAnimatorPath, "AnimatorControllerAsset",
            Controller("EndPlatformMenu", {Param("Close", "Trigger")},
                       {Clip("Open", 1.0f, true, {Curve("", "localScale.x", {{0, 1}, {1, 1}}),
                                                  Curve("", "localScale.y", {{0, 1}, {1, 1}})}),
                        Clip("Close", 0.3f, false,
                             {Curve("", "localScale.x", {{0, 1}, {0.3f, 0}}), Curve("", "localScale.y", {{0, 1}, {0.3f, 0}})},
                             {Event(0.3f, "Disable")})},
                       {Layer("Base", "Open", {State("Open", "Open", {To("Close", {If("Close")}, 0)}),
                                               State("Close", "Close", {After("Open", 1.0f, 0)})})}));
}

void AddFade(Doc& doc, Comp& sceneLoader) {
  Node& root = doc.Root("Fade");
  // Above every game canvas, below the desktop's test ads.
  CanvasRoot(root, 1000);
  Node& cover = root.Child("Cover");
  Fill(cover);
  cover.Add("UIImage").Set("_color", Rgba(0.02f, 0.02f, 0.06f, 1)).Set("_raycastTarget", false);
  cover.Add("AnimatedAlpha");
  Comp& animator = cover.Add("Animator").Set("_controller", FadeAnimatorPath);
  sceneLoader.Set("_animator", animator.Ref());
}

LevelCanvases AddLevelCanvases(Doc& doc, const LevelCanvasInputs& in) {
  LevelCanvases out;
  out.adsSettings = &in.adsSettings;
  Node& game = doc.Root("GameCanvas");
  CanvasRoot(game, 0);
  Node& hud = game.Child("Hud");
  Fill(hud);
  out.hud = &hud;
  AddStartMenu(game, in, out);
  Comp& run = AddRunMenu(game);
  Comp& fight = AddFightMenu(game);
  Comp& platform = AddEndPlatformMenu(game);
  game.Add("GameCanvas")
      .Set("_level", in.levelEvents.Ref())
      .Set("_startMenu", out.startMenu->Ref())
      .Set("_runMenu", run.Ref())
      .Set("_fightMenu", fight.Ref())
      .Set("_endPlatformMenu", platform.Ref());

  Node& end = doc.Root("EndGameCanvas");
  CanvasRoot(end, 10);
  Node& background = end.Child("Background");
  Fill(background);
  out.background = &background;
  Comp& reviver = end.Add("GlormReviver").Set("_glormContainer", in.glormContainer.Ref());
  AddLoseMenu(end, in, reviver, out);
  AddWinMenu(end, in, out);
  // On the canvas itself, so the bursts may start while the win panel is still coming in.
  Node& confetti = end.Child("Confetti");
  Fill(confetti);
  out.confetti = &confetti;
  // Over the win menu: the unlock progress comes before the pay-out, its menu covers all.
  Node& unlock = end.Child("UnlockProgress");
  Fill(unlock);
  out.unlockProgress = &unlock;
  Comp& canvas = end.Add("EndGameCanvas")
                     .Set("_adsSettings", in.adsSettings.Ref())
                     .Set("_winMenu", out.winMenu->Ref())
                     .Set("_loseMenu", out.loseMenu->Ref())
                     .Set("_timeBeforeAdLaunch", 1.0f);
  out.endGameCanvas = &canvas;
  in.game.Set("_winMenu", out.winMenu->Ref());
  return out;
}

void AddLevelViews(const LevelCanvases& c, const LevelViewInputs& in) {
  AddLevelHud(*c.hud, in.glormContainer, in.levelMoney, in.walletCounterRef);
  AddLevelStrip(*c.levelStrip);
  AddSettingsToggles(*c.toggles, in.audioState, in.vibrationState);
  AddGuide(*c.tutorialHand, c.upgradeButton[0]->Ref(), c.upgradeButton[1]->Ref(), c.shopButton ? c.shopButton->Ref() : "");

  c.winMenu->Set("_addMoneyAnimation", AddPayoutCoinFlight(*c.payoutCoins, in.walletCounterRef).Ref())
      .Set("_winConfetty", AddWinConfetti(*c.confetti).Ref());
  c.endGameCanvas->Set("_background", AddDimBackground(*c.background, 0.35f).Ref());
  UnlockProgress unlock = AddUnlockProgress(*c.unlockProgress, in.adsSettings, Json());
  c.endGameCanvas->Set("_newMonster", unlock.newMonster.Ref());
  // Not full yet: the progress panel goes and the win menu comes.
  unlock.nextButton.Set("_onClick", {{"calls", Json::array({{{"target", unlock.newMonster.Ref()}, {"method", "HideProgressPanel"}},
                                                            {{"target", c.endGameCanvas->Ref()}, {"method", "ShowWinMenu"}}})}});
}

}  // namespace contentgen
