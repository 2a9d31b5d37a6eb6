#pragma once
// The arena's indicators on a level canvas: a floating "POWER N" label over every
// creature (with a crown over the leader), the leaderboard of ranked rows at the top left,
// and arrows at the screen's edge for rivals out of view. All of them appear when the arena
// opens. The bottom 200 pixels stay free for the joystick.
#include "ContentWriter.h"

namespace contentgen {

inline constexpr const char* ArenaPowerLabelAnimatorPath = "animators/ArenaPowerLabel";
inline constexpr const char* ArenaBoardRowAnimatorPath = "animators/ArenaBoardRow";
/// The label's pop at every eaten thing and the row's look once its creature is out;
/// before the scenes that use them.
void WriteArenaHudAnimators(ContentWriter& out);

/// A root "ArenaHudCanvas" of `doc` (a screen-space canvas, 720x1280 reference, over the
/// game canvas and under the end-of-level one) holding the three views. Needs the scene's
/// LevelEvents, the monster's GlormContainer and the arena's IOEnemyContainer.
void AddArenaHud(Doc& doc, Comp& levelEvents, Comp& glormContainer, Comp& enemyContainer);

}  // namespace contentgen
