#pragma once
// The interface of the shipped scenes: the scene-change fade, the level canvas (start
// menu, run panel, fight panel, end-platform panel) and the end-of-level canvas (win and
// lose menus), laid out for a 720x1280 portrait screen. Views made elsewhere go into the
// empty areas this leaves for them (see LevelCanvases).
#include "ContentWriter.h"

#include <string>

namespace contentgen {

inline constexpr const char* FadeAnimatorPath = "animators/Fade";
inline constexpr const char* BlackoutAnimatorPath = "animators/Blackout";
inline constexpr const char* EndPlatformMenuAnimatorPath = "animators/EndPlatformMenu";

/// The fade, the lose menu's dimming and the end-platform panel's closing.
void WriteCanvasAnimators(ContentWriter& out);

/// A root "Fade" of `doc`: a full-screen overlay above every canvas that clears as the
/// scene opens and darkens on `sceneLoader`'s scene change (becomes its `_animator`).
void AddFade(Doc& doc, Comp& sceneLoader);

/// What the level's canvases are wired to; the optional ones may be null.
struct LevelCanvasInputs {
  Comp& levelEvents;
  Comp& startLevelHandler;
  Comp& levelInitializer;
  Comp& sceneLoader;
  Comp& adsSettings;
  Comp& wallet;       ///< MoneyInitializer
  Comp& levelMoney;   ///< MoneyOnLevel
  Comp& glormContainer;
  Comp& game;         ///< its `_winMenu` is set here
  Comp* moneyMultiplier = nullptr;
  const char* levelLabel = "";
};

/// The empty areas left for views built elsewhere, and the components they connect to.
struct LevelCanvases {
  /// The start menu's two upgrade buttons (inactive until two wins were paid out; each a
  /// Button on a RectTransform with a "Label" text): the push force's, then the coins'.
  Node* upgradeButtons = nullptr;
  Node* upgradeButton[2] = {nullptr, nullptr};
  /// The first-run guide that the start menu activates after the first paid win (inactive).
  Node* tutorialHand = nullptr;
  /// The start menu's strip for the sound and vibration toggles.
  Node* toggles = nullptr;
  /// The start menu's button that opens the shop.
  Node* shopButton = nullptr;
  /// The whole-level HUD area (growth bar, level strip, flying coins), full screen.
  Node* hud = nullptr;
  /// The start menu's level strip (620x120 under the level plate).
  Node* levelStrip = nullptr;
  /// Inside the win panel: where the pay-out's coins take off; over the menus: the confetti.
  Node* payoutCoins = nullptr;
  Node* confetti = nullptr;
  /// Full screen under the end-of-level canvas, behind the menus.
  Node* background = nullptr;
  /// Full screen over the win menu: the monster-unlock progress and its menu.
  Node* unlockProgress = nullptr;
  Comp* startMenu = nullptr;
  Comp* endGameCanvas = nullptr;
  Comp* winMenu = nullptr;
  Comp* loseMenu = nullptr;
  Comp* adsSettings = nullptr;
};

/// What the views made elsewhere need from the level scene.
struct LevelViewInputs {
  Comp& glormContainer;
  Comp& wallet;       ///< MoneyInitializer
  Comp& levelMoney;   ///< MoneyOnLevel
  Comp& adsSettings;
  Comp& audioState;
  Comp& vibrationState;
  std::string walletCounterRef;  ///< the Transform the flying coins land on
};

/// The HUD views, the interface effects and the upgrade and unlock panels, laid into the
/// areas `canvases` left for them and wired to its menus.
void AddLevelViews(const LevelCanvases& canvases, const LevelViewInputs& in);

/// Roots "GameCanvas" (with "StartMenu" as its first panel) and "EndGameCanvas" of `doc`.
LevelCanvases AddLevelCanvases(Doc& doc, const LevelCanvasInputs& in);

}  // namespace contentgen
