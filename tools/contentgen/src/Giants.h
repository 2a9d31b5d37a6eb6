#pragma once
// Two giants fighting in the background of some normal levels: on each side a few models
// of the giant build (one shown per load), a controller whose attack raises the blow
// event that hands the turn to the other side.
#include "ContentWriter.h"
#include "Describe.h"

#include <game/levels/LevelTypes.h>

namespace contentgen {

inline constexpr const char* GiantAnimatorPath = "animators/Giant";

/// The giants' controller; before the scenes that show them.
void WriteGiantAnimator(ContentWriter& out);

/// Whether the level scene of `stage` has giants in its background.
bool HasGiants(game::Stage stage);

/// The battle as a root of a level scene, beyond its city.
void AddGiants(Doc& doc);

}  // namespace contentgen
