#pragma once
// The scenes that ship: the start scene and the level scenes, and the list of them.
#include "ContentWriter.h"

namespace contentgen {

inline constexpr const char* StartSceneName = "Start";

/// Needs the catalogues written first.
void WriteScenes(ContentWriter& out);

}  // namespace contentgen
