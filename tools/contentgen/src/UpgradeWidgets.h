#pragma once
// The interface pieces of the upgrades and of the monster earned by wins, each filling a
// slot node that the menu owning it lays out:
//   - the start menu's two upgrade buttons (push force and coins) with their wiring;
//   - the win screen's unlock progress panel with the unlock menu over the whole screen.
#include "ContentWriter.h"

namespace contentgen {

inline constexpr const char* NewGlormMenuAnimatorPath = "animators/NewGlormMenu";

struct UpgradeButtons {
  Node& force;  ///< the buttons' objects, for the start menu's `_buttonsUpgrade`
  Node& coins;
};

/// Two 200 x 230 buttons 470 units apart, centred in `slot` (a RectTransform of 670 x 230
/// units; the gap between them leaves room for the start hint's hand), and
/// the initializer that wires them to the scene's wallet `wallet` (a MoneyInitializer).
/// `adsSettings`: the scene's AdsSettings. `shown`: whether the buttons start active (the
/// start menu reveals them itself after the first paid wins).
UpgradeButtons AddUpgradeButtons(Node& slot, Comp& wallet, Comp& adsSettings, bool shown);

struct UnlockProgress {
  Comp& newMonster;  ///< the NewMonster, for the end-of-level canvas
  Comp& nextButton;  ///< the progress panel's next button
};

/// The progress panel (sliding up from the bottom of `slot`, a full-screen RectTransform
/// under an active canvas) and the unlock menu, with the two earnable monsters' win
/// counters. `nextCalls`: the bound calls of the panel's next button ({"calls": [...]}).
UnlockProgress AddUnlockProgress(Node& slot, Comp& adsSettings, const Json& nextCalls);

/// The unlock menu's controller: a pop-in, and "Hide", whose last event deactivates it.
void WriteUnlockMenuAnimator(ContentWriter& out);

}  // namespace contentgen
