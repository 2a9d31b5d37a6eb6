#pragma once
// The store-review prompt of the levels, the game's own review panel, and the testers'
// tools that debug builds switch on.
#include "ContentWriter.h"

namespace contentgen {

/// The panel's animator: "Shown" holds the card at full size, "Close" shrinks it away and
/// ends by calling TurnOffMenu.
inline constexpr const char* RateUsAnimatorPath = "animators/RateUs";
void WriteRateUsAnimator(ContentWriter& out);

/// The store's review card and the decision when to ask for it, on `node`. Needs the
/// scene's LevelInitializer and LevelEvents, and the game's own panel (AddRateUsPanel),
/// whose answers count like the card's. Returns the NativeRateUsMenu.
Comp& AddRateUs(Node& node, Comp& levelInitializer, Comp& levelEvents, Comp& rateUsPanel);

/// The game's own review panel: a veil over `canvas` (a full-screen canvas node) with a
/// card asking for a rating and its "sure" and "nope" buttons, hidden until opened.
/// Returns the RateUsMenu.
Comp& AddRateUsPanel(Node& canvas);

/// The testers' tools, created in debug builds only: the level-jump box in the debug
/// overlay, and down the left of `canvas` (a full-screen canvas node) "+5000" coins,
/// "Rate us" (opens `rateUsPanel`) and "Push", which throws up a crate standing beside the
/// road's start (a root object of `doc`). Needs the scene's SceneLoader and
/// MoneyInitializer, found at run time.
void AddDebugTools(Doc& doc, Node& canvas, Comp& rateUsPanel);

/// The testers' hat reset as a button in `parent`, for a scene with a Shop (found at run
/// time). Returns the TestLockHatButton.
Comp& AddLockHatButton(Node& parent);

}  // namespace contentgen
