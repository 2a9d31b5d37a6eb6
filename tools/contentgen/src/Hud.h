#pragma once
// The HUD's pieces and the interface effects, each laid into a node the caller gives
// (the slot: a node under a screen-space canvas, 720x1280 reference, that the function
// gives a RectTransform). Each says what it needs from the rest of the scene.
#include "ContentWriter.h"

#include <string>

namespace contentgen {

/// The level cells' "Move" bob and the rewarded button's "Click" / "Defult" looks;
/// before the scenes that use them.
inline constexpr const char* LevelCellAnimatorPath = "animators/LevelCell";
inline constexpr const char* ButtonWithAdAnimatorPath = "animators/ButtonWithAd";
void WriteHudAnimators(ContentWriter& out);

/// The play HUD of a level: the growth bar at the top (under the canvas's top row of
/// plates, which is 64 units tall), coins flying to `counterRef` for every coin picked
/// up, the arena hint and a frame-rate readout (inactive until a tester turns it on).
/// `slot` is stretched over its parent. Needs: the monster's GlormContainer, the level's
/// MoneyOnLevel, the Transform ref of the money counter the coins fly to; the scene's
/// LevelEvents is found at run time.
void AddLevelHud(Node& slot, Comp& glormContainer, Comp& moneyOnLevel, const std::string& counterRef);

/// The growth bar alone, anchored at the top centre of `slot`, `top` units below its top.
Comp& AddGrowthBar(Node& slot, Comp& glormContainer, float top);

/// The strip of five level cells, centred in `slot` (give it about 620x120). Needs a
/// LevelInitializer in the scene (found at run time).
Comp& AddLevelStrip(Node& slot);

/// The sound and vibration toggles side by side from the left of `slot` (give it about
/// 150x64). Needs the scene's AudioState and VibrationState.
void AddSettingsToggles(Node& slot, Comp& audioState, Comp& vibrationState);

/// The start menu's first-run guide: pointing hands over the force button (and later the
/// coin button and the shop), the force button shown first. Needs the three buttons'
/// objects (refs) and a node to hold the hands, stretched over the buttons' area.
Comp& AddGuide(Node& slot, const std::string& forceButtonRef, const std::string& coinButtonRef,
               const std::string& shopButtonRef);

/// The win menu's pay-out: coins flying from `slot`'s centre to `counterRef` (the wallet
/// counter, a Transform ref), eight of them, spread first. Returns the AddMoneyAnimation
/// the win menu plays.
Comp& AddPayoutCoinFlight(Node& slot, const std::string& counterRef);
/// The "+N" label centred in `slot`; returns the AddedMoney.
Comp& AddPayoutLabel(Node& slot);
/// Confetti bursts over `slot` (stretched); returns the WinConfetti.
Comp& AddWinConfetti(Node& slot);
/// A dark veil over `slot` (stretched) that fades in when shown; returns the UIBackground.
Comp& AddDimBackground(Node& slot, float alpha = 0.6f);

/// The rewarded-video look on a button node that already has RectTransform, an image and
/// a Button: the video icon and `caption`, or the no-signal icon and "No video". Returns
/// the ButtonWithAd.
Comp& AddRewardedButtonLook(Node& button, const std::string& caption);

}  // namespace contentgen
